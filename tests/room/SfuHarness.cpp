#include "room/SfuHarness.h"

#include "room/MemoryHarness.h"
#include "room/StandInHarness.h"

namespace kv::test {

SfuHarness::~SfuHarness() = default;

std::unique_ptr<SfuHarness> SfuHarness::make(Kind kind)
{
    if (kind == Kind::memory)
        return std::make_unique<MemoryHarness>();
    return std::make_unique<StandInHarness>();
}

}  // namespace kv::test
