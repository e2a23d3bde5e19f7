#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace kv::lobby {

struct RoomRecord;

// One favourite as stored under "favorite_rooms": {"id", "name", "type"}.
struct FavoriteRoom {
    QString id;
    QString name;
    QString type = QStringLiteral("bronze");

    // None for an element without a usable id; the caller logs and skips it.
    [[nodiscard]] static std::optional<FavoriteRoom> fromJson(const QJsonObject& o);
    [[nodiscard]] static FavoriteRoom of(const RoomRecord& room);
    // Keys in the stored order: id, name, type.
    [[nodiscard]] QByteArray toJsonText() const;
    // The record a favourites card is drawn from, with the live count.
    [[nodiscard]] RoomRecord toRoom(int activeCount) const;
    bool operator==(const FavoriteRoom&) const = default;
};

}  // namespace kv::lobby
