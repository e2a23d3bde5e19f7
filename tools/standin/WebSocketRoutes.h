#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QHttpServer;
class QWebSocket;

namespace kv::standin {

class EncodedRoutes;

// Hands each upgraded WebSocket to the endpoint registered for its path. The HTTP server has
// one queue of upgraded sockets; every WebSocket endpoint registers here instead of taking
// from that queue itself, so endpoints never take each other's sockets.
class WebSocketRoutes final : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(std::unique_ptr<QWebSocket>)>;

    WebSocketRoutes(QHttpServer& server, EncodedRoutes& routes, QObject* parent = nullptr);

    // Also tells the HTTP routes to leave the path's upgrade request to the server.
    void add(const QString& path, Handler handler);

private:
    QHttpServer& m_server;
    EncodedRoutes& m_routes;
    QHash<QString, Handler> m_handlers;
};

}  // namespace kv::standin
