/*
 * Draws the chat's small icons as stroked lines, with coordinates as fractions of the box width so
 * that one drawing serves any size. Each public method saves the painter, sets antialiasing and a
 * pen from linePen, draws and restores, so the caller's painter state survives. Heights scale by
 * the width too, so a box that isn't square gets a drawing laid out as if it were.
 */
#include "chat/ChatGlyphs.h"

#include <QPainter>
#include <QPainterPath>

namespace kv::chat {

namespace {
QPen linePen(const QRectF& box, const QColor& colour)
{
    // A box 20 wide gets a 2.2 line; below about 9.1 wide the floor of 1 keeps the stroke from
    // thinning away.
    QPen pen(colour, std::max(1.0, box.width() * 0.11));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}
}  // namespace

void ChatGlyphs::reply(QPainter& p, const QRectF& box, const QColor& colour, bool mirrored)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(box.topLeft());
    const double s = box.width();
    if (mirrored) {
        // Together these map x to s - x, so the tip at 0.14 s lands at 0.86 s. The shift has to
        // come before the flip; the other way round the icon would land left of the box.
        p.translate(s, 0);
        p.scale(-1, 1);
    }
    p.setPen(linePen(box, colour));
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    path.moveTo(0.42 * s, 0.22 * s);
    path.lineTo(0.14 * s, 0.48 * s);
    path.lineTo(0.42 * s, 0.74 * s);
    // Starts the tail as a stroke of its own, so no line joins it to the lower end of the head.
    path.moveTo(0.16 * s, 0.48 * s);
    path.cubicTo(0.55 * s, 0.48 * s, 0.86 * s, 0.52 * s, 0.86 * s, 0.82 * s);
    p.drawPath(path);
    p.restore();
}

void ChatGlyphs::expand(QPainter& p, const QRectF& box, const QColor& colour)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(linePen(box, colour));
    const double s = box.width();
    const QPointF o = box.topLeft();
    QPainterPath path;
    path.moveTo(o + QPointF(0.55 * s, 0.15 * s));
    path.lineTo(o + QPointF(0.85 * s, 0.15 * s));
    path.lineTo(o + QPointF(0.85 * s, 0.45 * s));
    path.moveTo(o + QPointF(0.45 * s, 0.85 * s));
    path.lineTo(o + QPointF(0.15 * s, 0.85 * s));
    path.lineTo(o + QPointF(0.15 * s, 0.55 * s));
    p.drawPath(path);
    p.restore();
}

void ChatGlyphs::brokenImage(QPainter& p, const QRectF& box, const QColor& colour)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(linePen(box, colour));
    p.setBrush(Qt::NoBrush);
    const double s = box.width();
    const QPointF o = box.topLeft();
    p.drawRoundedRect(QRectF(o + QPointF(0.12 * s, 0.18 * s), QSizeF(0.76 * s, 0.64 * s)), 0.08 * s, 0.08 * s);
    QPainterPath m;
    m.moveTo(o + QPointF(0.2 * s, 0.72 * s));
    m.lineTo(o + QPointF(0.42 * s, 0.46 * s));
    m.lineTo(o + QPointF(0.58 * s, 0.62 * s));
    m.lineTo(o + QPointF(0.68 * s, 0.52 * s));
    m.lineTo(o + QPointF(0.8 * s, 0.72 * s));
    p.drawPath(m);
    // The strike reaches past the frame at both ends: the frame spans 0.12 to 0.88 across, the
    // strike 0.1 to 0.9.
    p.drawLine(o + QPointF(0.1 * s, 0.9 * s), o + QPointF(0.9 * s, 0.1 * s));
    p.restore();
}

void ChatGlyphs::arrowDown(QPainter& p, const QRectF& box, const QColor& colour)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(linePen(box, colour));
    const double s = box.width();
    const QPointF o = box.topLeft();
    p.drawLine(o + QPointF(0.5 * s, 0.15 * s), o + QPointF(0.5 * s, 0.82 * s));
    QPainterPath head;
    head.moveTo(o + QPointF(0.22 * s, 0.55 * s));
    head.lineTo(o + QPointF(0.5 * s, 0.83 * s));
    head.lineTo(o + QPointF(0.78 * s, 0.55 * s));
    p.drawPath(head);
    p.restore();
}

}  // namespace kv::chat
