/*
 * Recognises this machine by the name localhost or a literal loopback IP address, without a DNS
 * lookup.
 */
#include "core/net/LoopbackHost.h"

#include <QHostAddress>

namespace kv::core {

bool isLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress addr(host);
    return !addr.isNull() && addr.isLoopback();
}

}  // namespace kv::core
