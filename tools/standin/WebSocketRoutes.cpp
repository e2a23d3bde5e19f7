#include "WebSocketRoutes.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QWebSocket>

namespace kv::standin {

WebSocketRoutes::WebSocketRoutes(QHttpServer& server, QObject* parent) : QObject(parent), m_server(server)
{
    connect(&server, &QAbstractHttpServer::newWebSocketConnection, this, [this] {
        while (m_server.hasPendingWebSocketConnections()) {
            auto socket = m_server.nextPendingWebSocketConnection();
            if (!socket)
                continue;
            const auto it = m_handlers.constFind(socket->requestUrl().path());
            if (it == m_handlers.constEnd()) {
                socket->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("no such endpoint"));
                socket.release()->deleteLater();
                continue;
            }
            (*it)(std::move(socket));
        }
    });
}

void WebSocketRoutes::add(const QString& path, Handler handler)
{
    // Qt HttpServer upgrades a socket only when a route matches; the route itself writes nothing.
    m_server.route(path, [](const QHttpServerRequest&, QHttpServerResponder&&) {});
    m_handlers.insert(path, std::move(handler));
}

}  // namespace kv::standin
