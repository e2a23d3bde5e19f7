#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace kv::games {

// The "turn" of a ludo snapshot.
struct GameTurn {
    QString uid;
    int seat = -1;  // index into the seats; -1 when outside the list
    QString phase;  // "roll" | "move"
    QList<int> legal;  // piece indexes 0..3
    std::optional<int> dice;  // 1..6
    std::optional<qint64> endsAt;  // epoch ms
    qint64 durationMs = 0;

    // seatCount bounds "seat"; entries outside it or outside 0..3 in "legal" are dropped.
    [[nodiscard]] static GameTurn fromJson(const QJsonObject& o, int seatCount);
};

}  // namespace kv::games
