/*
 * Drops a list equal to the last one; the first publish passes because m_last starts empty.
 */
#include "core/net/ConnectivitySource.h"

namespace kv::core {

void ConnectivitySource::publish(const QList<ConnectionKind>& kinds)
{
    if (m_last && *m_last == kinds)
        return;
    m_last = kinds;
    Q_EMIT changed(kinds);
}

}  // namespace kv::core
