/*
 * Reads one team from JSON, bounding the name's length and the number of players so that oversized
 * input cannot grow the snapshot.
 */
#include "games/war_drums/WarDrumsTeam.h"

#include "games/GameSnapshot.h"

#include <QJsonArray>

namespace kv::games {

WarDrumsTeam WarDrumsTeam::fromJson(const QString& key, const QJsonObject& o)
{
    WarDrumsTeam t;
    t.key = key;
    const QJsonValue name = o.value(QLatin1String("name"));
    // A missing, empty or non-text name falls back to the key, so there is a label to draw.
    t.name = name.isString() && !name.toString().isEmpty() ? name.toString().left(GameSnapshot::kMaxTextChars) : key;
    const QJsonArray players = o.value(QLatin1String("players")).toArray();
    for (const QJsonValue& p : players) {
        // The limit counts kept uids; entries that give an empty text are skipped and use up no
        // place.
        if (t.players.size() >= GameSnapshot::kMaxListItems)
            break;
        const QString uid = GameSnapshot::asText(p);
        if (!uid.isEmpty())
            t.players.append(uid);
    }
    t.score = GameSnapshot::truncatedInt(o.value(QLatin1String("score")), 0);
    t.hasMask = o.value(QLatin1String("hasMask")) == QJsonValue(true);
    t.skipNextTurn = o.value(QLatin1String("skipNextTurn")) == QJsonValue(true);
    return t;
}

}  // namespace kv::games
