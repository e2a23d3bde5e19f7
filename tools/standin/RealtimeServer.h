#pragma once

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <map>
#include <memory>

class QWebSocket;

namespace kv::standin {

class WebSocketRoutes;

// The backend's realtime endpoint "/realtime/v1/websocket": Phoenix channels with postgres
// changes, in both frame versions ("vsn=1.0.0" objects, "vsn=2.0.0" arrays).
class RealtimeServer final : public QObject {
    Q_OBJECT
public:
    explicit RealtimeServer(WebSocketRoutes& routes, QObject* parent = nullptr);
    ~RealtimeServer() override;

    // Only this key is let in when set; otherwise any non-empty key.
    void setApiKey(const QString& key) { m_apiKey = key; }
    // Switch: leave heartbeats unanswered (a half-dead connection).
    void setIgnoreHeartbeats(bool ignore) { m_ignoreHeartbeats = ignore; }
    // Switch: refuse every join with this reason (empty: accept).
    void setRefuseJoins(const QString& reason) { m_refuseReason = reason; }

    // Switch: answer joins with a subscription list that names another table.
    void setMismatchJoins(bool mismatch) { m_mismatch = mismatch; }
    // Test hook: sends this text as it is on every socket.
    void sendRaw(const QString& text);

    // Test hook: a row change on a table, sent to every channel that listens to it.
    // Returns how many channels it went to.
    int emitChange(const QString& table, const QString& type, const QJsonObject& record,
                   const QJsonObject& oldRecord = {}, const QString& schema = QStringLiteral("public"));
    // Test hook: ends a channel from the server side on every socket.
    void closeChannel(const QString& topic);
    // Drops every socket without a close handshake.
    void dropConnections();

    [[nodiscard]] int connectionCount() const { return static_cast<int>(m_sockets.size()); }
    [[nodiscard]] int joinCount() const { return m_joins; }
    [[nodiscard]] int heartbeatCount() const { return m_heartbeats; }
    // The token a channel runs under: the join's or a later "access_token" message's, or the
    // connection's "apikey" (the anonymous role) for a join that sent none.
    [[nodiscard]] QString lastAccessToken(const QString& topic) const { return m_tokens.value(topic); }
    [[nodiscard]] bool isJoined(const QString& topic) const;

Q_SIGNALS:
    void joined(const QString& topic);
    void left(const QString& topic);
    void accessTokenChanged(const QString& topic);
    void heartbeat();

private:
    struct Subscription {
        qint64 id = 0;
        QString event, schema, table, filter;
    };
    struct Channel {
        QString joinRef;
        QList<Subscription> subscriptions;
    };
    struct Peer {
        std::unique_ptr<QWebSocket> socket;
        bool v2 = false;
        QString apiKey;
        std::map<QString, Channel> channels;
    };
    struct Frame {
        QJsonValue joinRef, ref;
        QString topic, event;
        QJsonObject payload;
    };

    void accept(std::unique_ptr<QWebSocket> socket);
    void onText(QWebSocket* socket, const QString& text);
    void send(Peer& peer, const QJsonValue& joinRef, const QJsonValue& ref, const QString& topic,
              const QString& event, const QJsonObject& payload);
    void reply(Peer& peer, const Frame& f, const QString& status, const QJsonObject& response);

    QString m_apiKey;
    bool m_ignoreHeartbeats = false;
    QString m_refuseReason;
    bool m_mismatch = false;
    int m_joins = 0;
    int m_heartbeats = 0;
    qint64 m_nextId = 31415;
    std::map<QWebSocket*, Peer> m_sockets;
    QHash<QString, QString> m_tokens;
};

}  // namespace kv::standin
