#pragma once

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace kv::standin {

struct GameMatch;

// What an intent did: refused with a reason (to the sender only), or the events it caused
// (to everyone) before the new state.
struct GameOutcome {
    QString rejected;
    QList<QJsonObject> events;
    // Members the rules removed, each with the one message they get before their socket closes.
    QList<QPair<QString, QJsonObject>> farewells;
    // Members the rules banned: after the events each gets {"type":"banned"} and their socket closes.
    QStringList banned;
    // The match closes after the events: every socket of it closes.
    bool closeMatch = false;

    [[nodiscard]] static GameOutcome refuse(const QString& reason) { return GameOutcome{reason, {}, {}}; }
};

// The rules of one game kind on the stand-in's game server. The server handles the common
// intents (leave, pause, resume, end, kick, ban, watch) and hands every other intent here; the
// rules check it against the match (whose turn, what is allowed) and never trust the sender.
class GameRules {
public:
    virtual ~GameRules() = default;
    virtual GameOutcome apply(GameMatch& match, const QString& uid, const QJsonObject& intent) = 0;
    // The snapshot as this viewer may see it (their own hand, no one else's).
    [[nodiscard]] virtual QJsonObject stateFor(const GameMatch& match, const QString& viewer) const = 0;
    // A member left or was removed: their seat and turn go.
    virtual void memberGone(GameMatch& match, const QString& uid) = 0;
    // Kinds with clocks (turn time-outs, bots, a delayed start) publish what those did: the
    // events, then everyone's state. The server hands this over when the match opens.
    virtual void attach(GameMatch&, std::function<void(const QList<QJsonObject>&)>) {}
    // The host paused or resumed the match.
    virtual void pausedChanged(GameMatch&, bool) {}
    // The host ended the match: the kind's closing events, sent before "ended".
    [[nodiscard]] virtual QList<QJsonObject> endedByHost(GameMatch&) { return {}; }
    // A member's socket was accepted (also when they come back).
    virtual void memberJoined(GameMatch& match, const QString& uid) { Q_UNUSED(match) Q_UNUSED(uid) }
    // Common intents ("pause", "kick", "end", "ban", "watch" ...) a kind answers itself, also after
    // the match ended; the server hands them to apply() unchecked.
    [[nodiscard]] virtual bool ownsIntent(const QString& type) const { Q_UNUSED(type) return false; }
    // Time-driven play (bots, time-outs, an automatic start): when to call wake next, in epoch ms.
    [[nodiscard]] virtual std::optional<qint64> nextWakeAt(const GameMatch& match) const
    {
        Q_UNUSED(match)
        return std::nullopt;
    }
    virtual GameOutcome wake(GameMatch& match, qint64 nowMs)
    {
        Q_UNUSED(match) Q_UNUSED(nowMs)
        return {};
    }
    // A member's socket was welcomed: the events everyone gets before the new state.
    [[nodiscard]] virtual QList<QJsonObject> memberArrived(GameMatch&, const QString&) { return {}; }

    // The rules of a kind; the common lobby until a kind has its own.
    [[nodiscard]] static std::unique_ptr<GameRules> forKind(const QString& kind);
    // The common lobby with the kind's move names and no engine of its own.
    [[nodiscard]] static std::unique_ptr<GameRules> lobbyOnly(const QString& kind);
};

}  // namespace kv::standin
