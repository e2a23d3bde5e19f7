#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <memory>

namespace kv::standin {

struct GameMatch;

// What an intent did: refused with a reason (to the sender only), or the events it caused
// (to everyone) before the new state.
struct GameOutcome {
    QString rejected;
    QList<QJsonObject> events;

    [[nodiscard]] static GameOutcome refuse(const QString& reason) { return GameOutcome{reason, {}}; }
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

    // The rules of a kind; the common lobby until a kind has its own.
    [[nodiscard]] static std::unique_ptr<GameRules> forKind(const QString& kind);
};

}  // namespace kv::standin
