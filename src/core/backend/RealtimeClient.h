#pragma once

#include "core/backend/RealtimeChannel.h"
#include "core/backend/RealtimeFrame.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>

#include <chrono>
#include <functional>
#include <map>
#include <memory>

namespace kv::core::backend {

struct RealtimeOptions {
    QUrl backendUrl;  // http(s); the socket goes to ws(s) on the same host
    QString anonKey;
    RealtimeVersion version = RealtimeVersion::v1;
    std::chrono::milliseconds heartbeatEvery{25'000};
    std::chrono::milliseconds joinTimeout{10'000};
    // Waits before the 1st, 2nd, ... reconnect or rejoin; the last one repeats.
    QList<std::chrono::milliseconds> backoff{std::chrono::milliseconds(1'000), std::chrono::milliseconds(2'000),
                                             std::chrono::milliseconds(5'000), std::chrono::milliseconds(10'000)};
};

// The current access token of the backend session; empty when there is none (the anonymous key
// is sent instead). The session calls refreshAccessToken() after each refresh.
using AccessTokenProvider = std::function<QString()>;

// The backend's realtime socket: Phoenix channels over one WebSocket, with a heartbeat, a
// reconnect with back-off and the channels joined again after it.
class RealtimeClient final : public QObject {
    Q_OBJECT
public:
    RealtimeClient(RealtimeOptions options, AccessTokenProvider accessToken, QObject* parent = nullptr);
    ~RealtimeClient() override;

    // A new channel, owned by the client; call subscribe() on it.
    [[nodiscard]] RealtimeChannel* channel(const QString& name, QList<PostgresChangeFilter> filters);
    // Leaves the channel (when joined) and deletes it.
    void removeChannel(RealtimeChannel* channel);

    void open();
    void close();
    [[nodiscard]] bool isConnected() const;

    // Sends the provider's current token on every joined channel.
    void refreshAccessToken();

    [[nodiscard]] static QUrl socketUrl(const QUrl& backendUrl, const QString& anonKey, RealtimeVersion version);
    [[nodiscard]] static std::chrono::milliseconds backoffDelay(const QList<std::chrono::milliseconds>& steps,
                                                                int attempt);

Q_SIGNALS:
    void connected();
    void disconnected();

private:
    friend class RealtimeChannel;
    void join(RealtimeChannel& channel);
    void scheduleRejoin(RealtimeChannel& channel);
    void onConnected();
    void onDisconnected();
    void onText(const QString& text);
    void onHeartbeat();
    void onReply(RealtimeChannel& channel, const RealtimeFrame& frame);
    void onChange(RealtimeChannel& channel, const RealtimeFrame& frame);
    void scheduleReconnect();
    void send(const RealtimeFrame& frame);
    [[nodiscard]] QString nextRef();
    [[nodiscard]] QString currentToken() const;
    [[nodiscard]] RealtimeChannel* byTopic(const QString& topic) const;

    RealtimeOptions m_options;
    AccessTokenProvider m_accessToken;
    QWebSocket m_socket;
    QTimer m_heartbeat;
    QTimer m_reconnect;
    bool m_wantOpen = false;
    int m_reconnectAttempts = 0;
    quint64 m_ref = 0;
    QString m_heartbeatRef;
    std::map<RealtimeChannel*, std::unique_ptr<RealtimeChannel>> m_channels;
    std::map<RealtimeChannel*, std::unique_ptr<QTimer>> m_joinTimers;
};

}  // namespace kv::core::backend
