#pragma once

#include <QJsonValue>

#include <algorithm>
#include <cmath>

namespace kv::core {

// A style number from the server: a JSON number inside [low, high], else clamped; anything
// that is not a finite number gives the fallback. The server's looks reach every client at
// once, so one wrong value must not blow a layout up or spin an animation.
[[nodiscard]] inline double styleNumber(const QJsonValue& v, double fallback, double low, double high)
{
    if (!v.isDouble() || !std::isfinite(v.toDouble()))
        return fallback;
    return std::clamp(v.toDouble(), low, high);
}

}  // namespace kv::core
