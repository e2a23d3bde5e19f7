/*
 * Paints a dark slanted band and a white sheen from the painter's origin, so the caller must first
 * move the origin to the card's corner.
 */
#include "lobby/RibbonPainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace kv::lobby {

void RibbonPainter::paint(QPainter& p, QSizeF size) const
{
    const qreal w = size.width();
    const qreal h = size.height();
    // Measures from the end edge: with w 340 and h 60 the band's top edge runs from 340 to 253, or
    // from 0 to 87 right to left.
    auto x = [this, w](qreal v) { return m_rtl ? v : w - v; };
    QPainterPath band;
    band.moveTo(x(0), 0);
    band.lineTo(x(1.45 * h), 0);
    band.lineTo(x(0.85 * h), h);
    band.lineTo(x(0), h);
    band.closeSubpath();
    p.fillPath(band, QColor(0, 0, 0, int(0.30 * 255)));
    p.setPen(QPen(QColor(255, 255, 255, int(0.18 * 255)), 1.2));
    p.drawLine(QPointF(x(1.45 * h), 0), QPointF(x(0.85 * h), h));
    QLinearGradient sheen(0, 0, 0, 0.42 * h);
    sheen.setColorAt(0, QColor(255, 255, 255, int(0.10 * 255)));
    sheen.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(0, 0, w, 0.42 * h), sheen);
}

}  // namespace kv::lobby
