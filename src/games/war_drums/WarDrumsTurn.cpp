#include "games/war_drums/WarDrumsTurn.h"

#include "games/GameSnapshot.h"

#include <algorithm>

namespace kv::games {

WarDrumsTurn WarDrumsTurn::fromJson(const QJsonObject& o)
{
    WarDrumsTurn t;
    t.playerUid = GameSnapshot::asText(o.value(QLatin1String("playerUid"))).left(256);
    t.team = GameSnapshot::asText(o.value(QLatin1String("team"))).left(16);
    t.endsAt = GameSnapshot::truncatedInt64(o.value(QLatin1String("endsAt"))).value_or(0);
    // A turn longer than an hour is no turn the page can count down.
    t.durationMs = std::clamp(GameSnapshot::truncatedInt(o.value(QLatin1String("durationMs")), 0), 0, 3'600'000);
    return t;
}

}  // namespace kv::games
