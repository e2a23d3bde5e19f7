/*
 * Reads one seat of the snapshot from JSON. Each field is checked by itself, so a bad one leaves
 * its default and the others are still read; only a value that is not an object gives a wholly
 * empty seat.
 */
#include "games/ludo/LudoSeat.h"

#include "games/ludo/LudoLog.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace kv::games {

namespace {
std::optional<int> whole(const QJsonValue& v)
{
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    if (!std::isfinite(d) || d != std::trunc(d) || std::abs(d) > 1e9)
        return std::nullopt;
    return int(d);
}
}  // namespace

LudoSeat LudoSeat::fromJson(const QJsonValue& value)
{
    LudoSeat seat;
    if (!value.isObject()) {
        qCInfo(lcLudo) << "[ludo] seat is not an object; read as empty";
        return seat;
    }
    const QJsonObject o = value.toObject();
    const QJsonValue uid = o.value(QLatin1String("uid"));
    // An empty uid counts as no uid, so uid.has_value() alone tells whether a seat is taken.
    if (uid.isString() && !uid.toString().isEmpty())
        seat.uid = uid.toString();
    seat.name = o.value(QLatin1String("name")).toString();
    const auto colour = whole(o.value(QLatin1String("color")));
    if (colour && *colour >= 0 && *colour <= 3)
        seat.colour = colour;
    else
        qCInfo(lcLudo) << "[ludo] seat colour out of range; its pawns are not drawn";
    seat.isBot = o.value(QLatin1String("isBot")).toBool();
    seat.autoPlay = o.value(QLatin1String("auto")).toBool();
    const QJsonArray pieces = o.value(QLatin1String("pieces")).toArray();
    // The four pieces are taken together or not at all: [5, 60, 0, 1] is held to 5, 56, 0, 1, but
    // one fraction or a fifth entry leaves all four at -1.
    bool good = pieces.size() == 4;
    QList<int> read;
    for (const QJsonValue& p : pieces) {
        const auto v = whole(p);
        good = good && v.has_value();
        read.append(std::clamp(v.value_or(-1), -1, 56));
    }
    if (good)
        seat.pieces = read;
    else if (seat.uid)
        qCInfo(lcLudo) << "[ludo] seat pieces are not four integers; shown in the yard";
    seat.home = std::clamp(whole(o.value(QLatin1String("home"))).value_or(0), 0, 4);
    seat.rank = std::max(0, whole(o.value(QLatin1String("rank"))).value_or(0));
    return seat;
}

}  // namespace kv::games
