/*
 * Reads a pawn's move from JSON and lists the progress values to show for it. A move needs a seat
 * and a piece, while the other fields fall back to defaults. steps relies on fromJson having held
 * from and to within the board.
 */
#include "games/ludo/LudoMove.h"

#include "games/ludo/LudoLog.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace kv::games {

namespace {
// The 1e9 bound keeps the cast within int: 3.0 gives 3, while 3.5 and the string "3" give none.
std::optional<int> whole(const QJsonValue& v)
{
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    if (!std::isfinite(d) || d != std::trunc(d) || std::abs(d) > 1e9)
        return std::nullopt;
    return int(d);
}
int progress(const QJsonValue& v)
{
    return std::clamp(whole(v).value_or(-1), -1, 56);
}
}  // namespace

std::optional<LudoMove> LudoMove::fromJson(const QJsonObject& data)
{
    const auto seat = whole(data.value(QLatin1String("seat")));
    const auto piece = whole(data.value(QLatin1String("piece")));
    if (!seat || !piece) {
        qCInfo(lcLudo) << "[ludo] move without a seat or piece dropped";
        return std::nullopt;
    }
    LudoMove move;
    move.seat = *seat;
    move.piece = *piece;
    move.from = progress(data.value(QLatin1String("from")));
    move.to = progress(data.value(QLatin1String("to")));
    move.reachedHome = data.value(QLatin1String("reachedHome")).toBool();
    for (const QJsonValue& c : data.value(QLatin1String("captured")).toArray()) {
        const QJsonObject o = c.toObject();
        const auto s = whole(o.value(QLatin1String("seat")));
        const auto p = whole(o.value(QLatin1String("piece")));
        if (s && p)
            move.captured.append({*s, *p});
    }
    return move;
}

QList<int> LudoMove::steps() const
{
    // Leaving the yard is one hop.
    if (from < 0)
        return {to};
    QList<int> out;
    // From 3 to 6 gives 4, 5, 6.
    for (int p = from + 1; p <= to; ++p)
        out.append(p);
    return out;
}

}  // namespace kv::games
