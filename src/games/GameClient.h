#pragma once

#include "core/async/Scheduler.h"
#include "games/GameEnums.h"
#include "games/GameEvent.h"
#include "games/GameSnapshot.h"

#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>

class QWebSocket;
class QTimer;

namespace kv::games {

// The client end of one game match: one WebSocket to the game server, the last snapshot it
// sent, an event per inbound message and the player's intents out. It reconnects by itself
// after 1, 2, 4, 8, 16 and 30 s, then only when asked. The socket work is driven by its
// signals, each checked against the current socket, so a late signal of a replaced or closed
// socket never touches the new one, and nothing outlives the client.
class GameClient final : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxAttempts = 6;
    static constexpr std::chrono::milliseconds kOpenLimit{15000};

    // A wsUrl that gameSocketUrl() refuses leaves the client unable to connect (it shows
    // `error` and never tries); the join flow checks it first.
    GameClient(QString token, QString wsUrl, core::Scheduler& scheduler, QObject* parent = nullptr);
    ~GameClient() override;

    void start();
    void reconnect();
    void dispose();
    // Writes the intent while open; dropped silently otherwise.
    void send(const QByteArray& intent);

    [[nodiscard]] GameConnection connection() const { return m_connection; }
    [[nodiscard]] const GameSnapshot& snapshot() const { return m_snapshot; }
    [[nodiscard]] const std::optional<QString>& myUid() const { return m_snapshot.myUid(); }
    [[nodiscard]] bool isDisposed() const { return m_disposed; }
    [[nodiscard]] int attempts() const { return m_attempts; }
    [[nodiscard]] bool hasSocket() const { return m_channel != nullptr; }
    [[nodiscard]] const QString& wsUrl() const { return m_wsUrl; }

    // The snapshot readings (see GameSnapshot).
    [[nodiscard]] QString status() const { return m_snapshot.status(); }
    [[nodiscard]] std::optional<QJsonObject> turn() const { return m_snapshot.turn(); }
    [[nodiscard]] QJsonObject team(const QString& key) const { return m_snapshot.team(key); }
    [[nodiscard]] bool isMyTurnByUid() const { return m_snapshot.isMyTurnByUid(); }
    [[nodiscard]] bool isMyTurnByPlayerUid() const { return m_snapshot.isMyTurnByPlayerUid(); }
    [[nodiscard]] bool isPaused() const { return m_snapshot.isPaused(); }
    [[nodiscard]] int pausedRemainingMs() const { return m_snapshot.pausedRemainingMs(); }
    [[nodiscard]] bool isManager() const { return m_snapshot.isManager(); }
    [[nodiscard]] QStringList myHand() const { return m_snapshot.myHand(); }
    [[nodiscard]] QJsonArray seats() const { return m_snapshot.seats(); }
    [[nodiscard]] QString nameOf(const QString& uid) const { return m_snapshot.nameOf(uid); }
    [[nodiscard]] int seatCount() const { return m_snapshot.seatCount(); }
    [[nodiscard]] bool drewThisTurn() const { return m_snapshot.drewThisTurn(); }
    [[nodiscard]] int meldThreshold() const { return m_snapshot.meldThreshold(); }
    [[nodiscard]] std::optional<QString> fireTop() const { return m_snapshot.fireTop(); }
    [[nodiscard]] std::optional<QString> firePending() const { return m_snapshot.firePending(); }
    [[nodiscard]] QStringList spectators() const { return m_snapshot.spectators(); }
    [[nodiscard]] std::optional<qint64> autoStartAt() const { return m_snapshot.autoStartAt(); }
    [[nodiscard]] bool isConfigured() const { return m_snapshot.isConfigured(); }
    [[nodiscard]] int stockCount() const { return m_snapshot.stockCount(); }
    [[nodiscard]] std::optional<QString> myTeam() const { return m_snapshot.myTeam(); }
    [[nodiscard]] QJsonArray board() const { return m_snapshot.board(); }

    void sendLeave();
    void sendStart();
    void sendStartWithSeats(int n);
    void sendConfigureSeats(int n);
    void sendConfigure(int n, const QString& policy);
    void sendSit(int index);
    void sendPause();
    void sendResume();
    void sendEnd();
    void sendKick(const QString& uid);
    void sendBan(const QString& uid);
    void sendWatch();
    void sendJoinTeam(const QString& team);
    void sendPick(int cell);
    void sendRoll();
    void sendMove(int piece);
    void sendDraw(const QString& from);
    void sendDiscard(const QString& card);
    void sendMeld(const QList<QStringList>& melds);
    void sendLayoff(const QJsonValue& meldId, const QStringList& cards);
    void sendSwapJoker(const QJsonValue& meldId, const QString& card);
    void sendUndoFire();

    // The back-off delay of an attempt count (held to the table).
    [[nodiscard]] static std::chrono::milliseconds backoffDelay(int attempts);

Q_SIGNALS:
    // Every status change and every inbound message.
    void changed();
    void event(const kv::games::GameEvent& event);

private:
    void connectSocket();
    void closeSocket();
    void setStatus(GameConnection s);
    void scheduleReconnect();
    void onOpened(QWebSocket* socket);
    void onFailed(QWebSocket* socket, GameConnection status, bool ended);
    void onText(QWebSocket* socket, const QString& text);
    void onBinary(QWebSocket* socket);

    QString m_token;
    QString m_wsUrl;
    core::Scheduler& m_scheduler;
    QWebSocket* m_channel = nullptr;
    bool m_open = false;
    std::unique_ptr<QTimer> m_openLimit;
    GameConnection m_connection = GameConnection::connecting;
    GameSnapshot m_snapshot;
    bool m_disposed = false;
    std::unique_ptr<core::Scheduler::Pending> m_reconnect;
    int m_attempts = 0;
};

}  // namespace kv::games
