#pragma once

#include <QJsonObject>
#include <QString>

namespace kv::games {

// The "turn" of a war drums snapshot (its `GameTurn`): who plays, for which team, until when.
// Named apart from ludo's turn, which holds other fields under the same name.
struct WarDrumsTurn {
    QString playerUid;
    QString team;
    qint64 endsAt = 0;  // epoch ms
    int durationMs = 0;

    // The key that changes with every new turn.
    [[nodiscard]] QString key() const { return playerUid + QLatin1Char('@') + QString::number(endsAt); }
    [[nodiscard]] static WarDrumsTurn fromJson(const QJsonObject& o);
    friend bool operator==(const WarDrumsTurn&, const WarDrumsTurn&) = default;
};

}  // namespace kv::games
