#pragma once

#include <QHash>
#include <QJsonObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

namespace kv::standin {

class GameRules;

// One match of the stand-in's game server: who is in it and what the common intents changed.
// The rules of its kind keep the rest.
struct GameMatch {
    QString matchId;
    QString room;
    QString kind;
    QString hostUid;
    QString status = QStringLiteral("lobby");  // "lobby", "playing", "ended"
    bool paused = false;
    QStringList players;  // in the order they came
    QStringList spectators;
    QHash<QString, QString> names;
    QSet<QString> banned;
    std::unique_ptr<GameRules> rules;

    [[nodiscard]] bool isMember(const QString& uid) const { return players.contains(uid) || spectators.contains(uid); }
};

}  // namespace kv::standin
