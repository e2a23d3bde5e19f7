#pragma once

#include "games/hand/HandMeld.h"

#include <QJsonObject>
#include <QList>
#include <QString>

namespace kv::games {

// One seat of the hand table as the snapshot carries it under "seats".
struct HandSeat {
    QString uid;  // empty while the seat is free
    int index = 0;
    QString name;
    bool isBot = false;
    int cardCount = 0;
    bool hasMelded = false;
    QList<HandMeld> melds;
    int score = 0;

    // Keys of the wrong type read as their defaults; numbers are clamped to int range.
    [[nodiscard]] static HandSeat fromJson(const QJsonObject& o);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const HandSeat&, const HandSeat&) = default;
};

}  // namespace kv::games
