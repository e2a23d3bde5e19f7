/*
 * Converts a favourite between its stored JSON form and the room record its card is drawn from.
 */
#include "lobby/FavoriteRoom.h"

#include "lobby/LobbyJson.h"
#include "lobby/RoomRecord.h"

#include <nlohmann/json.hpp>

namespace kv::lobby {

std::optional<FavoriteRoom> FavoriteRoom::fromJson(const QJsonObject& o)
{
    const std::optional<QString> id = idText(o.value(QLatin1String("id")));
    if (!id || id->isEmpty())
        return std::nullopt;
    FavoriteRoom f;
    f.id = *id;
    f.name = textForm(o.value(QLatin1String("name")));
    const QJsonValue type = o.value(QLatin1String("type"));
    // A missing or null type keeps the default "bronze".
    if (!type.isUndefined() && !type.isNull())
        f.type = textForm(type);
    return f;
}

FavoriteRoom FavoriteRoom::of(const RoomRecord& room) { return FavoriteRoom{room.id, room.name, room.roomType}; }

QByteArray FavoriteRoom::toJsonText() const
{
    // ordered_json writes keys in the order they are inserted, so the order of these three
    // assignments is the stored order.
    nlohmann::ordered_json j;
    j["id"] = id.toStdString();
    j["name"] = name.toStdString();
    j["type"] = type.toStdString();
    return QByteArray::fromStdString(j.dump());
}

RoomRecord FavoriteRoom::toRoom(int activeCount) const
{
    RoomRecord r;
    r.id = id;
    r.name = name;
    r.roomType = type;
    // The count is not part of a favourite, so the caller supplies it on each conversion.
    r.activeCount = activeCount;
    return r;
}

}  // namespace kv::lobby
