/*
 * Turns one kind's entry of the ratings summary into a short line of text, or into nothing when
 * there is no rating to show.
 */
#include "lobby/RatingSubtitle.h"

#include "lobby/LobbyJson.h"

namespace kv::lobby {

std::optional<QString> ratingSubtitle(const std::optional<QJsonObject>& summary, const QString& kind)
{
    if (!summary)
        return std::nullopt;
    const QJsonValue entry = summary->value(kind);
    if (!entry.isObject())
        return std::nullopt;
    const QJsonObject o = entry.toObject();
    // A missing or unusable count becomes 0 and so hides the subtitle.
    const int count = truncatedInt(o.value(QLatin1String("count"))).value_or(0);
    if (count < 1)
        return std::nullopt;
    const QJsonValue avg = o.value(QLatin1String("avg"));
    // An average that is no number is shown as 0; only the count decides whether there is a
    // subtitle.
    const double average = avg.isDouble() ? avg.toDouble() : 0.0;
    return QStringLiteral("⭐ ") + shortestDecimal(average) + QStringLiteral(" · ") + QString::number(count);
}

}  // namespace kv::lobby
