#include "support/StandInFixture.h"

#include "AuthEndpoints.h"
#include "BuildConfig.h"

namespace kv::test {

void StandInFixture::SetUp()
{
    m_standIn = std::make_unique<standin::StandIn>();
    m_standIn->auth().setAnonKey(QString::fromUtf8(build::kDevAnonKey));
    ASSERT_TRUE(m_standIn->listen(0));
}

void StandInFixture::TearDown() { m_standIn.reset(); }

}  // namespace kv::test
