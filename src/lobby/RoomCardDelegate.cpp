/*
 * Paints a room row in two layers: a picture looked up in QPixmapCache, or drawn there on a miss,
 * and over it the members figure. The delegate keeps no picture itself and reads the room and its
 * favourite state from the model on each paint.
 */
#include "lobby/RoomCardDelegate.h"

#include "lobby/LobbyStyle.h"
#include "lobby/RoomCardPainter.h"
#include "lobby/RoomsModel.h"

#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

namespace kv::lobby {

RoomCardDelegate::RoomCardDelegate(const RoomsModel& model, QObject* parent) : QStyledItemDelegate(parent), m_model(model)
{
}

void RoomCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    RoomCardPainter::Look look;
    look.fromFavourites = m_model.fromFavourites();
    look.starred = m_model.starred(index.row());
    look.pressed = option.state.testFlag(QStyle::State_MouseOver);
    const RoomRecord& room = m_model.at(index.row());
    const bool locked = !room.enterable(look.fromFavourites);
    // Part of the key, so a window moved to a screen with another ratio gets a picture of its own.
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QSize size = option.rect.size();
    // Keyed by everything the still part shows, so a change draws a new one and nothing stale is seen.
    const QString key = QStringLiteral("kv-room-card|%1|%2|%3%4%5|%6|%7x%8|%9|%10")
                            .arg(room.title())
                            .arg(room.roomType)
                            .arg(int(locked))
                            .arg(int(look.starred))
                            .arg(int(look.pressed))
                            .arg(int(option.direction))
                            .arg(size.width())
                            .arg(size.height())
                            .arg(dpr)
                            .arg(option.font.key());
    QPixmap still;
    // A hit skips paintStill() altogether, so whatever it is made to draw in future must also
    // enter the key, or an old picture will be shown.
    if (!QPixmapCache::find(key, &still)) {
        // Allocated in device pixels: a 360 by 60 row at ratio 1.5 takes 540 by 90. With the ratio
        // set on the pixmap, painting still uses row coordinates.
        still = QPixmap(size * dpr);
        still.setDevicePixelRatio(dpr);
        // A new pixmap has undefined content, which would show wherever the card leaves pixels
        // unpainted.
        still.fill(Qt::transparent);
        QPainter sp(&still);
        RoomCardPainter::paintStill(sp, QRectF(QPointF(0, 0), QSizeF(size)), room, look, option.direction,
                                    option.font);
        // Painting has to end before the pixmap is copied into the cache.
        sp.end();
        QPixmapCache::insert(key, still);
    }
    painter->drawPixmap(option.rect.topLeft(), still);
    RoomCardPainter::paintMembers(*painter, option.rect, room, option.direction, option.font);
}

QSize RoomCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // The row follows the width offered by the view; 360 stands in while the rectangle has none.
    return {option.rect.width() > 0 ? option.rect.width() : 360, LobbyStyle::kRowHeight};
}

}  // namespace kv::lobby
