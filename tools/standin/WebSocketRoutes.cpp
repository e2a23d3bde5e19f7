/*
 * Drains the server's queue of upgraded sockets whenever it signals one, and moves each into the
 * handler that add() stored under the socket's request path.
 */
#include "WebSocketRoutes.h"

#include "EncodedRoutes.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QWebSocket>

namespace kv::standin {

WebSocketRoutes::WebSocketRoutes(QHttpServer& server, EncodedRoutes& routes, QObject* parent)
    : QObject(parent), m_server(server), m_routes(routes)
{
    connect(&server, &QAbstractHttpServer::newWebSocketConnection, this, [this] {
        while (m_server.hasPendingWebSocketConnections()) {
            auto socket = m_server.nextPendingWebSocketConnection();
            if (!socket)
                continue;
            // The key is the percent-encoded path without its query: "/a%20b?x=1" looks up
            // "/a%20b", so add() needs that encoded form.
            const auto it = m_handlers.constFind(socket->requestUrl().path(QUrl::FullyEncoded));
            if (it == m_handlers.constEnd()) {
                socket->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("no such endpoint"));
                // Giving up ownership stops the unique_ptr from deleting the socket here; deletion
                // waits for the event loop.
                socket.release()->deleteLater();
                continue;
            }
            (*it)(std::move(socket));
        }
    });
}

void WebSocketRoutes::add(const QString& path, Handler handler)
{
    // Qt HttpServer upgrades a socket only when a route takes the request, and that route writes nothing.
    m_routes.addUpgrade(path);
    // Adding a path again replaces its earlier handler.
    m_handlers.insert(path, std::move(handler));
}

}  // namespace kv::standin
