#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace kv::lobby {

enum class RoomType { bronze, silver, royal };

// One room of a rooms list (a country's rooms, the search, or a favourite).
struct RoomRecord {
    QString id;
    QString name;
    QString roomType = QStringLiteral("bronze");  // as sent; anything unknown is drawn as bronze
    bool isOpen = false;
    bool isSuspended = false;
    bool boosted = false;
    int activeCount = 0;

    // None for a record without a usable id (it would be entered or starred as ""); logged once.
    [[nodiscard]] static std::optional<RoomRecord> fromJson(const QJsonObject& o);

    [[nodiscard]] RoomType type() const;
    // Favourites know nothing of open or suspended, so they are always enterable.
    [[nodiscard]] bool enterable(bool fromFavourites) const
    {
        return fromFavourites || (isOpen && !isSuspended);
    }
    [[nodiscard]] QString title() const;
    bool operator==(const RoomRecord&) const = default;
};

}  // namespace kv::lobby
