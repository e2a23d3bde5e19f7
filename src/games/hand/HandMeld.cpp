/*
 * Converts a meld from and to JSON, keeping the order of its cards.
 */
#include "games/hand/HandMeld.h"

#include <QJsonArray>

namespace kv::games {

HandMeld HandMeld::fromJson(const QJsonObject& o)
{
    HandMeld m;
    m.id = o.value(QLatin1String("id")).toString();
    // A missing or non-array "cards" reads as an empty array, leaving the meld without cards.
    for (const QJsonValue& c : o.value(QLatin1String("cards")).toArray())
        if (c.isString())
            m.cards.append(c.toString());
    return m;
}

QJsonObject HandMeld::toJson() const
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("cards"), QJsonArray::fromStringList(cards)}};
}

}  // namespace kv::games
