/*
 * Draws a crown emblem scaled to the shorter side of the given size and centred in it. The halo is
 * painted upright, the crown, band and gems in a tilted system around the centre, and the sparkle
 * upright again on top.
 */
#include "core/GoldCrownEmblemPainter.h"

#include "core/Sparkle.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>

namespace kv::core {

void GoldCrownEmblemPainter::paint(QPainter& p, const QSizeF& size) const
{
    const double a = std::min(size.width(), size.height());
    if (a <= 0)
        return;
    const double u = a / 2;
    const QPointF c(size.width() / 2, size.height() / 2);
    // One unit is half the side: for a side of 100, at(-0.62, 0.42) is the point (-31, 21) from
    // the centre.
    auto at = [&](double x, double y) { return QPointF(x * u, y * u); };  // relative to C after translate

    p.save();
    p.setRenderHint(QPainter::Antialiasing);

    QRadialGradient halo(c, 0.52 * a);
    halo.setColorAt(0, QColor(0xE3, 0xA0, 0x11, 0x80));
    halo.setColorAt(1, QColor(0xE3, 0xA0, 0x11, 0x00));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    // The radius is slightly over half the side, so the halo reaches 2 % of it past the square.
    p.drawEllipse(c, 0.52 * a, 0.52 * a);

    p.translate(c);
    // Converts -0.12 radians to about -6.9 degrees, a tilt to the left.
    p.rotate(-0.12 * 180.0 / 3.14159265358979);
    const QRectF square(-a / 2, -a / 2, a, a);
    QLinearGradient gold(square.topLeft(), square.bottomLeft());
    gold.setColorAt(0, QColor(0xFB, 0xE9, 0xA6));
    gold.setColorAt(0.5, QColor(0xE3, 0xA0, 0x11));
    gold.setColorAt(1, QColor(0x9A, 0x6A, 0x08));

    QPainterPath crown;
    crown.moveTo(at(-0.62, 0.42));
    crown.lineTo(at(-0.72, -0.28));
    crown.lineTo(at(-0.34, 0.02));
    crown.lineTo(at(0, -0.62));
    crown.lineTo(at(0.34, 0.02));
    crown.lineTo(at(0.72, -0.28));
    crown.lineTo(at(0.62, 0.42));
    crown.closeSubpath();
    p.setBrush(gold);
    p.setPen(QPen(QColor(255, 255, 255, 0x40), 0.02 * a));
    p.drawPath(crown);

    p.setPen(Qt::NoPen);
    for (const QPointF& ball : {at(-0.72, -0.36), at(0, -0.72), at(0.72, -0.36)})
        p.drawEllipse(ball, 0.055 * a, 0.055 * a);

    // The band starts above the crown's lower edge at 0.42 and ends below it, so it covers that
    // edge.
    const QRectF band(at(-0.62, 0.24), at(0.62, 0.56));
    QLinearGradient bandGold(band.topLeft(), band.bottomLeft());
    bandGold.setColorAt(0, QColor(0xF7, 0xDE, 0x8B));
    bandGold.setColorAt(1, QColor(0xB5, 0x7A, 0x0A));
    p.setBrush(bandGold);
    p.drawRoundedRect(band, 0.05 * a, 0.05 * a);

    p.setBrush(QColor(0xD3, 0x2F, 0x2F));
    p.drawEllipse(at(0, 0.4), 0.07 * a, 0.07 * a);
    p.setBrush(QColor(0x2E, 0x7D, 0x32));
    p.drawEllipse(at(-0.36, 0.4), 0.055 * a, 0.055 * a);
    p.setBrush(QColor(0x15, 0x65, 0xC0));
    p.drawEllipse(at(0.36, 0.4), 0.055 * a, 0.055 * a);
    p.setBrush(QColor(255, 255, 255, 0xD9));
    p.drawEllipse(at(-0.02, 0.37), 0.02 * a, 0.02 * a);
    p.restore();

    // Drawn after restore, so its position counts from the untilted centre.
    paintSparkle(p, c + QPointF(-0.3 * a, -0.34 * a), 0.09 * a);
}

}  // namespace kv::core
