/*
 * Reduces a status object to what the picker shows, silently dropping entries it cannot use.
 */
#include "games/GamePickerData.h"

#include <QJsonArray>

namespace kv::games {

bool GamePickerData::isKnownKind(const QString& kind)
{
    return kind == QLatin1String("warDrums") || kind == QLatin1String("hand") || kind == QLatin1String("ludo");
}

GamePickerData GamePickerData::fromStatus(const QJsonObject& status, bool canStart)
{
    GamePickerData d;
    d.canStart = canStart;
    const QJsonArray available = status.value(QLatin1String("available")).toArray();
    for (const QJsonValue& v : available) {
        // The limit counts kept entries, so unknown kinds do not use up the 16 places.
        if (d.games.size() >= 16)
            break;
        const QJsonValue id = v.toObject().value(QLatin1String("id"));
        // toObject() gives an empty object for other values, so a malformed entry fails here
        // without an error.
        if (v.isObject() && id.isString() && isKnownKind(id.toString()))
            d.games.append(v.toObject());
    }
    const QJsonValue active = status.value(QLatin1String("active"));
    if (active.isObject())
        d.active = active.toObject();
    return d;
}

}  // namespace kv::games
