/*
 * Draws a gold tile centred in the given size, then a crown with a bar below it, and last a
 * sparkle near the tile's top right corner. Lengths are mostly fractions of the shorter side, so
 * the picture scales and keeps its proportions.
 */
#include "core/RoyalMenuIconPainter.h"

#include "core/Sparkle.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace kv::core {

void RoyalMenuIconPainter::paint(QPainter& p, const QSizeF& size) const
{
    const double a = std::min(size.width(), size.height());
    if (a <= 0)
        return;
    // A size of 40 by 24 gives a = 24 and a tile that starts at (8, 0).
    const QRectF tile((size.width() - a) / 2, (size.height() - a) / 2, a, a);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gold(tile.topLeft(), tile.bottomRight());
    gold.setColorAt(0, QColor(0xFB, 0xE9, 0xA6));
    gold.setColorAt(0.5, QColor(0xE3, 0xA0, 0x11));
    gold.setColorAt(1, QColor(0x9A, 0x6A, 0x08));
    p.setPen(QPen(QColor(255, 255, 255, 0x55), std::max(1.0, 0.03 * a)));
    p.setBrush(gold);
    p.drawRoundedRect(tile.adjusted(0.5, 0.5, -0.5, -0.5), 0.24 * a, 0.24 * a);

    // For a = 100, x is 56 and k is 34.72. The crown's foot lies 0.32 k below cc and the bar
    // starts at 0.42 k, which leaves a gap of about 3.5.
    const double x = 0.56 * a;
    const double k = 0.62 * x;
    const QPointF cc = tile.center() + QPointF(0, 0.02 * a);
    QPainterPath crown;
    crown.moveTo(cc.x() - x / 2, cc.y() + 0.32 * k);
    crown.lineTo(cc.x() - x / 2, cc.y() - 0.28 * k);
    crown.lineTo(cc.x() - 0.2 * x, cc.y());
    crown.lineTo(cc.x(), cc.y() - 0.5 * k);
    crown.lineTo(cc.x() + 0.2 * x, cc.y());
    crown.lineTo(cc.x() + x / 2, cc.y() - 0.28 * k);
    crown.lineTo(cc.x() + x / 2, cc.y() + 0.32 * k);
    crown.closeSubpath();
    const QColor dark(0x3A, 0x22, 0x00);
    p.setPen(Qt::NoPen);
    p.fillPath(crown, dark);
    p.setBrush(dark);
    p.drawRoundedRect(QRectF(cc.x() - x / 2, cc.y() + 0.42 * k, x, 0.16 * k), 0.05 * k, 0.05 * k);
    p.restore();
    paintSparkle(p, tile.topLeft() + QPointF(0.78 * a, 0.22 * a), 0.09 * a);
}

}  // namespace kv::core
