/*
 * Stores one gain per input and signals real changes; a level that is not finite counts as full
 * gain.
 */
#include "core/host/MicGains.h"

#include <algorithm>
#include <cmath>

namespace kv::core {

MicGains& MicGains::instance()
{
    static MicGains gains;
    return gains;
}

void MicGains::setLevel(const QString& deviceId, double level)
{
    const double v = std::isfinite(level) ? std::clamp(level, 0.0, 1.0) : 1.0;
    // contains() is needed because value() gives 0 for an unknown id, so a first level of 0 would
    // be taken as unchanged and lost.
    if (m_levels.contains(deviceId) && m_levels.value(deviceId) == v)
        return;
    m_levels.insert(deviceId, v);
    Q_EMIT levelChanged(deviceId, v);
}

}  // namespace kv::core
