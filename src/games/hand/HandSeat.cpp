/*
 * Converts one seat between its JSON object and a plain value, using the same keys both ways.
 * Reading has no failure result: a bad field falls back to a default, and the nested melds go
 * through HandMeld. Limits of the table itself, such as the deck size, are applied later by
 * HandTable::fromState.
 */
#include "games/hand/HandSeat.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kv::games {

namespace {
int intOf(const QJsonValue& v)
{
    const double d = v.toDouble();
    if (!std::isfinite(d))
        return 0;
    // Casting an out-of-range double to int is undefined, so the clamp comes first: 3e9 gives
    // 2147483647, and -2.9 is cut to -2.
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    return int(std::trunc(std::clamp(d, lo, hi)));
}
}  // namespace

HandSeat HandSeat::fromJson(const QJsonObject& o)
{
    HandSeat s;
    s.uid = o.value(QLatin1String("uid")).toString();
    s.index = intOf(o.value(QLatin1String("index")));
    s.name = o.value(QLatin1String("name")).toString();
    s.isBot = o.value(QLatin1String("isBot")).toBool();
    s.cardCount = intOf(o.value(QLatin1String("cardCount")));
    s.hasMelded = o.value(QLatin1String("hasMelded")).toBool();
    for (const QJsonValue& m : o.value(QLatin1String("melds")).toArray())
        if (m.isObject())
            s.melds.append(HandMeld::fromJson(m.toObject()));
    s.score = intOf(o.value(QLatin1String("score")));
    return s;
}

QJsonObject HandSeat::toJson() const
{
    QJsonArray ms;
    for (const HandMeld& m : melds)
        ms.append(m.toJson());
    // A free seat's empty uid is written as null, which fromJson reads back as empty.
    QJsonObject o{{QStringLiteral("uid"), uid.isEmpty() ? QJsonValue() : QJsonValue(uid)},
                  {QStringLiteral("index"), index},
                  {QStringLiteral("name"), name},
                  {QStringLiteral("isBot"), isBot},
                  {QStringLiteral("cardCount"), cardCount},
                  {QStringLiteral("hasMelded"), hasMelded},
                  {QStringLiteral("melds"), ms},
                  {QStringLiteral("score"), score}};
    return o;
}

}  // namespace kv::games
