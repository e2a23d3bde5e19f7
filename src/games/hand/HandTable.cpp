/*
 * Reduces a snapshot to a table the hand page can rely on, then answers questions about its seats.
 * fromState() fixes the seat count first, filters and repairs the seats against it, sorts them,
 * and last cleans the hand. The free functions read score maps and work out which opponent sits
 * where, the latter depending on the seats being in ascending order.
 */
#include "games/hand/HandTable.h"

#include <QLoggingCategory>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace kv::games {

namespace {
Q_LOGGING_CATEGORY(lcHandTable, "kv.games.hand")
}

HandTable HandTable::fromState(const QJsonArray& seats, int seatCount, const QStringList& hand)
{
    HandTable t;
    // Must come before the loop, which checks every index against it. A count of 6 becomes 4, and
    // 0 becomes 1.
    t.seatCount = std::clamp(seatCount, 1, kMaxSeats);
    if (seatCount != t.seatCount)
        qCWarning(lcHandTable) << "[hand] seat count" << seatCount << "held to" << t.seatCount;
    QSet<int> taken;
    int dropped = 0;
    for (const QJsonValue& v : seats) {
        if (!v.isObject()) {
            ++dropped;
            continue;
        }
        HandSeat s = HandSeat::fromJson(v.toObject());
        // The first seat to claim an index keeps it; a later one with the same index is dropped
        // whole, not merged.
        if (s.index < 0 || s.index >= t.seatCount || taken.contains(s.index)) {
            ++dropped;
            continue;
        }
        taken.insert(s.index);
        if (s.cardCount < 0 || s.cardCount > kDeckSize) {
            qCWarning(lcHandTable) << "[hand] card count" << s.cardCount << "of seat" << s.index << "clamped";
            s.cardCount = std::clamp(s.cardCount, 0, kDeckSize);
        }
        const qsizetype before = s.melds.size();
        s.melds.removeIf([](const HandMeld& m) { return m.id.isEmpty(); });
        if (s.melds.size() != before)
            qCWarning(lcHandTable) << "[hand] dropped" << before - s.melds.size() << "melds without an id";
        t.seats.append(std::move(s));
    }
    if (dropped > 0)
        qCWarning(lcHandTable) << "[hand] dropped" << dropped << "seats outside the table or repeated";
    std::sort(t.seats.begin(), t.seats.end(), [](const HandSeat& a, const HandSeat& b) { return a.index < b.index; });
    QSet<QString> seen;
    for (const QString& c : hand) {
        // The first copy of a code keeps its place, so the order of the hand is preserved.
        if (c.isEmpty() || seen.contains(c) || t.hand.size() >= kDeckSize)
            continue;
        seen.insert(c);
        t.hand.append(c);
    }
    if (t.hand.size() != hand.size())
        qCWarning(lcHandTable) << "[hand] dropped" << hand.size() - t.hand.size() << "repeated or empty hand codes";
    return t;
}

// The pointer leads into the seats list, so it is valid only while the table lives and the list is
// unchanged.
const HandSeat* HandTable::seatOf(const QString& uid) const
{
    // Free seats have an empty uid, so without this check an empty argument would match the first
    // of them.
    if (uid.isEmpty())
        return nullptr;
    for (const HandSeat& s : seats)
        if (s.uid == uid)
            return &s;
    return nullptr;
}

const HandSeat* HandTable::seatAt(int index) const
{
    // Compares the stored index instead of using it as a list position, because dropped seats
    // leave gaps.
    for (const HandSeat& s : seats)
        if (s.index == index)
            return &s;
    return nullptr;
}

QHash<QString, int> handScores(const QJsonValue& map)
{
    QHash<QString, int> out;
    if (!map.isObject())
        return out;
    const QJsonObject o = map.toObject();
    // Takes 64 entries at most, whatever the size of the map.
    for (auto it = o.constBegin(); it != o.constEnd() && out.size() < 64; ++it) {
        const double d = it.value().toDouble(0);
        // The bound of 1e9 fits an int, so the cast is defined.
        out.insert(it.key(), std::isfinite(d) ? int(std::trunc(std::clamp(d, -1e9, 1e9))) : 0);
    }
    return out;
}

QList<HandSeat> opponentsInSeatOrder(const QList<HandSeat>& seats, const QString& myUid)
{
    const int n = int(seats.size());
    int mine = 0;
    for (int i = 0; i < n; ++i)
        if (!myUid.isEmpty() && seats[i].uid == myUid)
            mine = i;
    QList<HandSeat> out;
    // With four seats and mine at position 2 this gives 3, 0, 1. An empty list never enters the
    // loop, so there is no modulo by zero.
    for (int k = 1; k < n; ++k)
        out.append(seats[(mine + k) % n]);
    return out;
}

QList<SeatSide> opponentPlacement(int opponents)
{
    switch (opponents) {
    case 1: return {SeatSide::top};
    case 2: return {SeatSide::right, SeatSide::left};
    case 3: return {SeatSide::right, SeatSide::top, SeatSide::left};
    // Any other count gives an empty list, so check the size before indexing.
    default: return {};
    }
}

}  // namespace kv::games
