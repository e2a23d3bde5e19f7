#pragma once

#include "lobby/RoomRecord.h"

#include <QFont>
#include <QRectF>

class QPainter;

namespace kv::lobby {

// Draws one room card into a list row: the type's surface and medallion, the title, the
// lock of a room that cannot be entered, the favourite star and the members figure.
class RoomCardPainter final {
public:
    struct Look {
        bool fromFavourites = false;
        bool starred = false;
        bool pressed = false;
    };

    static void paint(QPainter& p, const QRectF& row, const RoomRecord& room, const Look& look,
                      Qt::LayoutDirection dir, const QFont& base);
    // What stays while the room is listed: everything but the members figure.
    static void paintStill(QPainter& p, const QRectF& row, const RoomRecord& room, const Look& look,
                           Qt::LayoutDirection dir, const QFont& base);
    // The members figure under the star, which changes live.
    static void paintMembers(QPainter& p, const QRectF& row, const RoomRecord& room, Qt::LayoutDirection dir,
                             const QFont& base);
    // The star's round tap area (radius 22) inside a row.
    [[nodiscard]] static QRectF starArea(const QRectF& row, const RoomRecord& room, Qt::LayoutDirection dir);
    [[nodiscard]] static qreal endSpace(RoomType type) { return type == RoomType::royal ? 72 : 6; }
};

}  // namespace kv::lobby
