#include "support/StandInFixture.h"

namespace kv::test {

void StandInFixture::SetUp()
{
    m_standIn = std::make_unique<standin::StandIn>();
    ASSERT_TRUE(m_standIn->listen(0));
}

void StandInFixture::TearDown() { m_standIn.reset(); }

}  // namespace kv::test
