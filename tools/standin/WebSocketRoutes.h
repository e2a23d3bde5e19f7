#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QHttpServer;
class QWebSocket;

namespace kv::standin {

// Hands each upgraded WebSocket to the endpoint registered for its path. The HTTP server has
// one queue of upgraded sockets; every WebSocket endpoint registers here instead of taking
// from that queue itself, so endpoints never take each other's sockets.
class WebSocketRoutes final : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(std::unique_ptr<QWebSocket>)>;

    explicit WebSocketRoutes(QHttpServer& server, QObject* parent = nullptr);

    // Also gives the path the HTTP route without which the server refuses the upgrade.
    void add(const QString& path, Handler handler);

private:
    QHttpServer& m_server;
    QHash<QString, Handler> m_handlers;
};

}  // namespace kv::standin
