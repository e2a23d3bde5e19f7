/*
 * Computes the wait before a reconnect attempt.
 */
#include "room/sfu/SfuTypes.h"

#include <algorithm>

namespace kv::room::sfu {

std::chrono::milliseconds ReconnectPolicy::delayBefore(int attempt) const
{
    if (attempt <= 0)
        return std::chrono::milliseconds(0);
    auto delay = firstDelay;
    // With the defaults, attempts 1 to 6 wait 300, 600, 1200, 2400, 4800 and 5000 ms.
    for (int i = 1; i < attempt && delay < maxDelay; ++i)
        delay *= 2;
    return std::min(delay, maxDelay);
}

}  // namespace kv::room::sfu
