#pragma once

#include <QHostAddress>
#include <QTcpServer>
#include <QUrl>

namespace kv::test {

// A loopback URL whose port refuses connections (it was free a moment ago).
inline QUrl closedPortUrl()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
}

}  // namespace kv::test
