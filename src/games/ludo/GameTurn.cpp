/*
 * Reads a turn object field by field, so that a bad value costs no more than its own field or list
 * entry. Numbers pass through finite() first and then a range check of their own before the cast
 * to an integer; whatever fails leaves the default in place.
 */
#include "games/ludo/GameTurn.h"

#include "games/ludo/LudoLog.h"

#include <QJsonArray>

#include <cmath>

namespace kv::games {

namespace {
std::optional<double> finite(const QJsonValue& v)
{
    if (!v.isDouble() || !std::isfinite(v.toDouble()))
        return std::nullopt;
    return v.toDouble();
}
}  // namespace

GameTurn GameTurn::fromJson(const QJsonObject& o, int seatCount)
{
    GameTurn turn;
    turn.uid = o.value(QLatin1String("uid")).toString();
    turn.phase = o.value(QLatin1String("phase")).toString();
    const auto seat = finite(o.value(QLatin1String("seat")));
    // Only whole numbers from 0 to seatCount - 1 pass: with 4 seats, 3 is kept, while 4 and 1.5
    // leave the seat at -1. A missing seat does the same without a log line.
    if (seat && *seat == std::trunc(*seat) && *seat >= 0 && *seat < seatCount)
        turn.seat = int(*seat);
    else if (o.contains(QLatin1String("seat")))
        qCInfo(lcLudo) << "[ludo] turn seat outside the seats; no seat in turn";
    bool dropped = false;
    for (const QJsonValue& v : o.value(QLatin1String("legal")).toArray()) {
        const auto p = finite(v);
        if (p && *p == std::trunc(*p) && *p >= 0 && *p <= 3 && !turn.legal.contains(int(*p)))
            turn.legal.append(int(*p));
        else
            dropped = true;
    }
    if (dropped)
        qCInfo(lcLudo) << "[ludo] legal pieces outside 0..3 dropped";
    const auto dice = finite(o.value(QLatin1String("dice")));
    if (dice && *dice >= 1 && *dice <= 6 && *dice == std::trunc(*dice))
        turn.dice = int(*dice);
    const auto endsAt = finite(o.value(QLatin1String("endsAt")));
    // The bound comes before the cast because converting a double outside the range of qint64 is
    // undefined. A fraction is cut off.
    if (endsAt && std::abs(*endsAt) < 1e15)
        turn.endsAt = qint64(*endsAt);
    const auto duration = finite(o.value(QLatin1String("durationMs")));
    if (duration && *duration > 0 && *duration < 1e12)
        turn.durationMs = qint64(*duration);
    return turn;
}

}  // namespace kv::games
