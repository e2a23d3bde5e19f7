/*
 * Reads a room from the server's JSON and derives its drawn type and title. Just the id is
 * required; the other fields fall back to defaults, so an incomplete room is still listed.
 */
#include "lobby/RoomRecord.h"

#include "lobby/LobbyJson.h"

namespace kv::lobby {

std::optional<RoomRecord> RoomRecord::fromJson(const QJsonObject& o)
{
    const std::optional<QString> id = idText(o.value(QLatin1String("id")));
    if (!id || id->isEmpty()) {
        qCWarning(lcLobby) << "room without an id dropped";
        return std::nullopt;
    }
    RoomRecord r;
    r.id = *id;
    r.name = textForm(o.value(QLatin1String("name")));
    const QJsonValue type = o.value(QLatin1String("room_type"));
    // A missing or null type keeps the member's default, bronze.
    if (!type.isUndefined() && !type.isNull())
        r.roomType = textForm(type);
    // Only the JSON value true counts: "true" and 1 do not.
    r.isOpen = o.value(QLatin1String("is_open")) == QJsonValue(true);
    r.isSuspended = o.value(QLatin1String("is_suspended")) == QJsonValue(true);
    r.boosted = o.value(QLatin1String("boosted")) == QJsonValue(true);
    r.activeCount = truncatedInt(o.value(QLatin1String("active_count"))).value_or(0);
    return r;
}

RoomType RoomRecord::type() const
{
    // The match is exact and case-sensitive: "Royal" falls through to bronze.
    if (roomType == QLatin1String("royal"))
        return RoomType::royal;
    if (roomType == QLatin1String("silver"))
        return RoomType::silver;
    return RoomType::bronze;
}

// The rocket is for display; name stays unchanged and is what is sent along when a room is
// entered.
QString RoomRecord::title() const { return boosted ? QStringLiteral("🚀 ") + name : name; }

}  // namespace kv::lobby
