#pragma once

#include "GameMatch.h"
#include "GameRules.h"
#include "Jwt.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTimer;
class QWebSocket;

namespace kv::standin {

class WebSocketRoutes;

// The stand-in's game server at "/game/": a join token it signed (uid, name, room, matchId,
// kind, expiry) is checked on the upgrade, and a bad one is closed unanswered. A member gets
// "welcome" {uid}, then "state"; after each accepted intent everyone gets its events, then a
// "state" built for them; a refusal {"type":"rejected","reason"} goes to the sender only. It
// checks every intent itself: the common ones here (leave, watch; pause, resume, end, kick
// and ban for the host only), the rest by the rules of the match's kind.
class GameServer final : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype kMaxFrameBytes = 64 * 1024;

    explicit GameServer(WebSocketRoutes& routes, std::function<bool()> hostSilent = {}, QObject* parent = nullptr);
    ~GameServer() override;

    // A new match of the kind in the room, hosted by uid; its id.
    QString openMatch(const QString& room, const QString& kind, const QString& hostUid);
    // The running match of a room, if any.
    [[nodiscard]] const GameMatch* activeMatch(const QString& room) const;
    // Ends the room's match: everyone gets its last state, then the sockets close.
    bool endMatch(const QString& room);
    // A join token for the member; with awkward tokens on, it also holds "+", "/", "=", "&" and a space.
    [[nodiscard]] QString issueToken(const QString& uid, const QString& name, const QString& room,
                                     const QString& matchId, const QString& kind,
                                     std::chrono::seconds lifetime = std::chrono::hours(2)) const;

    // A match by its id, for tests that rig its rules.
    [[nodiscard]] GameMatch* matchById(const QString& matchId);

    // Switches.
    bool dropMember(const QString& uid);            // cuts the member's socket without a word
    void setAway(bool away);                        // every socket cut, new ones closed at once
    bool sendRawText(const QString& uid, const QString& text);
    bool sendRawBinary(const QString& uid, const QByteArray& bytes);
    void setHoldWelcome(bool hold);                 // sockets wait for their welcome until released
    void setAwkwardTokens(bool awkward) { m_awkward = awkward; }
    // Matches opened from now on play the common lobby whatever their kind: for tests of the
    // server itself, apart from any kind's engine.
    void setLobbyRulesOnly(bool only) { m_lobbyOnly = only; }

    // Every intent each uid sent, as it arrived (refused ones too), and every token it accepted.
    [[nodiscard]] QList<QJsonObject> intents(const QString& uid) const { return m_intents.value(uid); }
    [[nodiscard]] QStringList acceptedTokens() const { return m_acceptedTokens; }
    [[nodiscard]] int connectionCount() const;
    [[nodiscard]] int refusedConnections() const { return m_refused; }
    // Matches that hold a wake timer; a closed match holds none.
    [[nodiscard]] int wakeTimerCount() const { return int(m_wakeTimers.size()); }

Q_SIGNALS:
    void memberConnected(const QString& uid);
    void intentReceived(const QString& uid, const QJsonObject& intent);
    void connectionRefused();

private:
    struct Peer {
        QWebSocket* socket = nullptr;
        QString uid;
        QString matchId;
        bool welcomed = false;
    };

    void accept(QWebSocket* socket);
    void welcome(Peer& peer);
    void onText(QWebSocket* socket, const QString& text);
    void onClosed(QWebSocket* socket);
    void refuse(QWebSocket* socket, const char* why, bool cut = false);
    void handle(Peer& peer, GameMatch& match, const QJsonObject& intent);
    [[nodiscard]] QString common(GameMatch& match, const QString& uid, const QJsonObject& intent,
                                 QList<QJsonObject>& events, QStringList& removed);
    void broadcast(GameMatch& match, const QList<QJsonObject>& events);
    void scheduleWake(GameMatch& match);
    // Everyone gets the outcome's events and state; then its bans and a closing take effect.
    void conclude(GameMatch& match, const GameOutcome& outcome);
    void sendState(Peer& peer, const GameMatch& match);
    void removeMember(GameMatch& match, const QString& uid, const QJsonObject& farewell);
    void sendTo(Peer& peer, const QJsonObject& message);
    [[nodiscard]] Peer* peerOf(const QWebSocket* socket);
    [[nodiscard]] Peer* peerOfUid(const QString& uid);
    [[nodiscard]] GameMatch* match(const QString& matchId);

    Jwt m_jwt;
    std::function<bool()> m_hostSilent;
    std::vector<std::unique_ptr<GameMatch>> m_matches;
    std::vector<std::unique_ptr<Peer>> m_peers;
    QHash<QString, QList<QJsonObject>> m_intents;
    QHash<QString, QTimer*> m_wakeTimers;  // per match id
    QStringList m_acceptedTokens;
    bool m_away = false;
    bool m_holdWelcome = false;
    bool m_awkward = false;
    bool m_lobbyOnly = false;
    int m_refused = 0;
    int m_nextMatch = 1;
};

}  // namespace kv::standin
