#pragma once

#include <QJsonObject>
#include <QString>

namespace kv::games {

// The "turn" of a war drums snapshot: who plays, for which team, until when.
struct GameTurn {
    QString playerUid;
    QString team;
    qint64 endsAt = 0;  // epoch ms
    int durationMs = 0;

    // The key that changes with every new turn.
    [[nodiscard]] QString key() const { return playerUid + QLatin1Char('@') + QString::number(endsAt); }
    [[nodiscard]] static GameTurn fromJson(const QJsonObject& o);
    friend bool operator==(const GameTurn&, const GameTurn&) = default;
};

}  // namespace kv::games
