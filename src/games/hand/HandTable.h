#pragma once

#include "games/hand/HandSeat.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

namespace kv::games {

// What the hand page reads of a snapshot's seats and hand, held to what a table can hold: at
// most four seats, each index once and inside the seat count, counts within the deck, a hand
// with each code once, melds with an id. Anything else is dropped or clamped with one log line.
struct HandTable {
    static constexpr int kMaxSeats = 4;
    static constexpr int kDeckSize = 108;

    int seatCount = kMaxSeats;
    QList<HandSeat> seats;  // by index, ascending
    QStringList hand;

    [[nodiscard]] static HandTable fromState(const QJsonArray& seats, int seatCount, const QStringList& hand);
    [[nodiscard]] const HandSeat* seatOf(const QString& uid) const;
    [[nodiscard]] const HandSeat* seatAt(int index) const;
};

// Scores by uid ("scores" of a round end, "finalScores" of a match end): a missing or
// non-numeric score counts 0; anything but a map gives none.
[[nodiscard]] QHash<QString, int> handScores(const QJsonValue& map);

// The seats after mine in seat order, wrapping; with me unseated my position counts as 0.
[[nodiscard]] QList<HandSeat> opponentsInSeatOrder(const QList<HandSeat>& seats, const QString& myUid);

enum class SeatSide { top, right, left };
// Where each opponent sits: one at the top; two right and left; three right, top and left.
[[nodiscard]] QList<SeatSide> opponentPlacement(int opponents);

}  // namespace kv::games
