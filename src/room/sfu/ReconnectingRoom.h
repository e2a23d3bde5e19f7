#pragma once

#include "room/sfu/Room.h"

#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace kv::room::sfu {

class Completion;

// The connection life of a room, shared by every implementation so that they raise the
// same events in the same order: connect with one attempt, the join, a dropped connection
// with reconnecting, participantDisconnected for everyone, attempts with back-off, then
// connected again or disconnected with a reason. The transport below opens and closes its
// connection and reports what the server said.
class ReconnectingRoom : public Room {
    Q_OBJECT
public:
    ~ReconnectingRoom() override;

    QCoro::Task<> connect(QUrl url, QString token) final;
    QCoro::Task<> disconnect() final;
    void dispose() final;

protected:
    explicit ReconnectingRoom(RoomOptions options, QObject* parent = nullptr);

    // The transport. checkUrl gives the reason a URL cannot be used, or none.
    [[nodiscard]] virtual std::optional<QString> checkUrl(const QUrl& url) const = 0;
    // Starts one attempt; it ends with joined(), attemptFailed() or the attempt's time limit.
    virtual void openTransport(bool rejoin) = 0;
    // Idempotent. sayGoodbye: tell the server we leave on purpose.
    virtual void closeTransport(bool sayGoodbye) = 0;
    [[nodiscard]] virtual LocalParticipant* makeLocalParticipant(const ParticipantInfo& me) = 0;
    // The connection is gone: fail what was riding on it (streams being read or written).
    virtual void connectionReset(const QString& why) = 0;

    // What the transport reports. beforeConnected runs once the participants are in place,
    // just before `connected` is raised.
    void joined(const JoinInfo& info, const std::function<void()>& beforeConnected = {});
    void attemptFailed(const QString& why, bool refused);
    void connectionLost();
    void sessionEnded(DisconnectReason reason);
    // While joined: the server's participant news and packets.
    void remoteJoined(const ParticipantInfo& info);
    void participantUpdated(const ParticipantInfo& info);
    void remoteLeft(const QString& identity);
    // A packet from a participant the room does not know is dropped: passed on without a
    // sender it would read as the server's own.
    [[nodiscard]] bool knownSender(const std::optional<QString>& sender, const char* what) const;
    void deliverData(const std::optional<QString>& sender, const QByteArray& bytes);

    [[nodiscard]] bool isJoined() const { return m_joined; }
    [[nodiscard]] bool isDisposed() const { return m_disposed; }
    [[nodiscard]] const QUrl& url() const { return m_url; }
    // Held in memory only: never logged, never stored.
    [[nodiscard]] const QString& token() const { return m_token; }
    // The URL without its query, for log lines.
    [[nodiscard]] QString where() const;

private:
    void startAttempt();
    void beginReconnect();
    void finish(DisconnectReason reason);

    QUrl m_url;
    QString m_token;
    bool m_joined = false;
    bool m_rejoin = false;
    int m_attemptNo = 0;
    bool m_disposed = false;
    std::shared_ptr<Completion> m_connectDone;
    QTimer m_attemptTimer;
    QTimer m_retryTimer;
};

}  // namespace kv::room::sfu
