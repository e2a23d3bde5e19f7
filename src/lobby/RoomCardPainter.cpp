/*
 * Paints a room card in two passes over the same row: first what stays while the room is listed,
 * then the members figure, which can also be repainted alone. Both passes take the star's place
 * from starArea, which RoomListView uses for hit testing too, so picture and tap area move
 * together. Horizontal positions are offsets from the card's reading-start or reading-end edge and
 * are mirrored for right-to-left. Nothing is kept between calls except the icon pixmaps in the
 * application-wide QPixmapCache.
 */
#include "lobby/RoomCardPainter.h"

#include "lobby/CardSurface.h"
#include "lobby/CardText.h"
#include "lobby/LobbyStyle.h"
#include "lobby/RibbonPainter.h"
#include "lobby/RoomEmblems.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>

#include <cmath>

namespace kv::lobby {

using namespace LobbyStyle;

namespace {
constexpr qreal kColumn = 44;  // the star's tap diameter
constexpr qreal kLock = 20;
const QString kMembersIcon = QStringLiteral("👥");

QRectF fromStart(const QRectF& card, qreal offset, qreal width, qreal top, qreal height, Qt::LayoutDirection dir)
{
    // On a card from x 10 to 310, offset 12 and width 46 give x 22 left to right, and 310 - 12 -
    // 46 = 252 right to left.
    const qreal x = dir == Qt::RightToLeft ? card.right() - offset - width : card.left() + offset;
    return {x, top, width, height};
}
QRectF fromEnd(const QRectF& card, qreal offset, qreal width, qreal top, qreal height, Qt::LayoutDirection dir)
{
    // Turned into a start offset so that mirroring happens in one place: on a card 300 wide,
    // offset 6 and width 44 become start offset 250.
    return fromStart(card, card.width() - offset - width, width, top, height, dir);
}
// The colour emoji is costly to draw each frame: once per size, colour and pixel ratio.
void paintMembersIcon(QPainter& p, const QRectF& box, const QFont& font, const QColor& colour)
{
    const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    // Rounded up because a pixmap has whole pixels: a text width of 16.3 needs 17, or the glyph's
    // edge would be cut.
    const QSize size(int(std::ceil(box.width())), int(std::ceil(box.height())));
    const QString key = QStringLiteral("kv-members-icon|%1x%2|%3|%4|%5")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(dpr)
                            .arg(colour.rgba())
                            .arg(font.key());
    QPixmap icon;
    // The cache may evict entries, so a miss is normal at any time and the icon is simply drawn
    // again.
    if (!QPixmapCache::find(key, &icon)) {
        // The pixmap has size times dpr device pixels but is painted in logical units: 17 x 16 at
        // ratio 2 is 34 x 32 pixels. The ratio has to be set before the painter opens, or the font
        // and the rectangle below would come out too small.
        icon = QPixmap(size * dpr);
        icon.setDevicePixelRatio(dpr);
        icon.fill(Qt::transparent);
        QPainter ip(&icon);
        ip.setRenderHints(p.renderHints());
        ip.setFont(font);
        ip.setPen(colour);
        ip.drawText(QRectF(QPointF(0, 0), QSizeF(size)), Qt::AlignCenter, kMembersIcon);
        ip.end();
        QPixmapCache::insert(key, icon);
    }
    // Centred in the box as the text would be.
    p.drawPixmap(QPointF(box.center().x() - size.width() / 2.0, box.top()), icon);
}
}  // namespace

QRectF RoomCardPainter::starArea(const QRectF& row, const RoomRecord& room, Qt::LayoutDirection dir)
{
    const QRectF card = CardSurface::cardRect(row);
    // Raised 9 px above the card's middle to leave space for the members figure under the star.
    const qreal cy = card.center().y() - 9;
    return fromEnd(card, endSpace(room.type()), kColumn, cy - kColumn / 2, kColumn, dir);
}

void RoomCardPainter::paint(QPainter& p, const QRectF& row, const RoomRecord& room, const Look& look,
                            Qt::LayoutDirection dir, const QFont& base)
{
    paintStill(p, row, room, look, dir, base);
    paintMembers(p, row, room, dir, base);
}

void RoomCardPainter::paintStill(QPainter& p, const QRectF& row, const RoomRecord& room, const Look& look,
                                 Qt::LayoutDirection dir, const QFont& base)
{
    const RoomType type = room.type();
    const QColor b = typeColor(type);
    const QRectF card = CardSurface::cardRect(row);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    CardSurface::paintRoom(p, card, type);
    // Keeps the ribbon and the pressed tint inside the card's outline. Intersecting respects a
    // clip the caller has already set, and the final restore removes this one.
    p.setClipPath(CardSurface::outline(card), Qt::IntersectClip);
    if (type == RoomType::royal) {
        p.save();
        // The ribbon is given a size without a position, so the origin moves to the card's corner.
        // It must be moved back before the crown, which is placed in row coordinates.
        p.translate(card.topLeft());
        RibbonPainter(dir == Qt::RightToLeft).paint(p, card.size());
        p.restore();
        // The crown grows with the card while endSpace reserves a fixed 72 px: with its offset of
        // 10 it stays clear of the star's column up to a side of 62, a card height of 76.
        const qreal side = card.height() - 14;
        RoomEmblems::paintCrown(p, fromEnd(card, 10, side, card.top() + 7, side, dir));
    }
    if (look.pressed)
        p.fillRect(card, alpha(b, 0.18));

    const qreal m = 46;
    RoomEmblems::paintMedallion(p, fromStart(card, 12, m, card.center().y() - m / 2, m, dir), b, type, base);

    const bool locked = !room.enterable(look.fromFavourites);
    const qreal titleStart = 12 + m + 10;
    // Space kept free after the title: an open bronze card needs 6 + 44 + 0 + 6 = 56, a locked
    // royal one 72 + 44 + 26 + 6 = 148. The lock below is drawn in the 26 px counted here, so the
    // two must change together.
    const qreal end = endSpace(type) + kColumn + (locked ? kLock + 6 : 0) + 6;
    QFont titleFont = base;
    titleFont.setPixelSize(17);
    titleFont.setWeight(QFont::ExtraBold);
    // Clamped at 0, since a very narrow card would otherwise give the title a negative width.
    const qreal titleWidth = std::max<qreal>(0, card.width() - titleStart - end);
    CardText::paintTitle(p, fromStart(card, titleStart, titleWidth, card.top(), card.height(), dir), room.title(),
                         titleFont, Qt::white, dir, 0.45);
    if (locked) {
        QFont lockFont = base;
        lockFont.setPixelSize(int(kLock) - 4);
        p.setFont(lockFont);
        p.setPen(alpha(Qt::white, 0.6));
        p.drawText(fromEnd(card, endSpace(type) + kColumn + 6, kLock, card.top(), card.height(), dir),
                   Qt::AlignCenter, QStringLiteral("🔒"));
    }

    // The star above the members figure.
    const QRectF star = starArea(row, room, dir);
    QFont starFont = base;
    starFont.setPixelSize(26);
    p.setFont(starFont);
    p.setPen(look.starred ? mix(b, Qt::white, 0.25) : alpha(Qt::white, 0.55));
    p.drawText(star, Qt::AlignCenter, look.starred ? QStringLiteral("★") : QStringLiteral("☆"));
    p.restore();
}

void RoomCardPainter::paintMembers(QPainter& p, const QRectF& row, const RoomRecord& room, Qt::LayoutDirection dir,
                                   const QFont& base)
{
    const QColor b = typeColor(room.type());
    const QRectF star = starArea(row, room, dir);
    p.save();
    const QColor figure = mix(b, Qt::white, 0.62);
    QFont small = base;
    small.setPixelSize(12);
    QFont num = base;
    num.setPixelSize(12);
    num.setWeight(QFont::Bold);
    const QString count = QString::number(room.activeCount);
    // Icon and count are measured with the fonts they are drawn with, regular and bold, otherwise
    // the pair would not sit centred under the star.
    const qreal iw = QFontMetricsF(small).horizontalAdvance(kMembersIcon);
    const qreal nw = QFontMetricsF(num).horizontalAdvance(count);
    const qreal rowW = iw + 3 + nw;
    // The row starts 14 px below the star's centre, which is 5 px below the card's middle. That is
    // still within the 22 px tap radius, so a tap on the figure's upper part can count as a tap on
    // the star.
    const qreal rowTop = star.center().y() + 13 + 1;
    const qreal x0 = star.center().x() - rowW / 2;
    // The icon first in reading order.
    const bool rtl = dir == Qt::RightToLeft;
    const QRectF iconBox(rtl ? x0 + nw + 3 : x0, rowTop, iw, 16);
    const QRectF numBox(rtl ? x0 : x0 + iw + 3, rowTop, nw, 16);
    p.setPen(figure);
    p.setFont(small);
    paintMembersIcon(p, iconBox, small, figure);
    p.setFont(num);
    p.drawText(numBox, Qt::AlignCenter, count);
    p.restore();
}

}  // namespace kv::lobby
