/*
 * Fills a shield outline with a diagonal silver gradient, then lays the glint, the rim, a smaller
 * inner edge and the centre line over it. The same path serves as fill, clip, rim and, scaled,
 * inner edge, so a change to its points moves them all together.
 */
#include "core/SilverShieldEmblemPainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>

namespace kv::core {

void SilverShieldEmblemPainter::paint(QPainter& p, const QSizeF& size) const
{
    const double a = std::min(size.width(), size.height());
    if (a <= 0)
        return;
    const double u = a / 2;
    const QPointF c(size.width() / 2, size.height() / 2);
    // Maps shield units to the painter, with (0, 0) at the centre and y growing downward. For a
    // size of 100 by 60, u is 30 and at(0, -0.72) is (50, 8.4).
    auto at = [&](double x, double y) { return c + QPointF(x * u, y * u); };

    QPainterPath shield;
    shield.moveTo(at(0, -0.72));
    shield.quadTo(at(0.42, -0.66), at(0.62, -0.5));
    shield.quadTo(at(0.62, 0.1), at(0, 0.74));
    shield.quadTo(at(-0.62, 0.1), at(-0.62, -0.5));
    shield.quadTo(at(-0.42, -0.66), at(0, -0.72));
    shield.closeSubpath();

    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF square(c.x() - a / 2, c.y() - a / 2, a, a);
    QLinearGradient silver(square.topLeft(), square.bottomRight());
    silver.setColorAt(0, QColor(0xF4, 0xF7, 0xFB));
    silver.setColorAt(0.5, QColor(0xB9, 0xC2, 0xCE));
    silver.setColorAt(1, QColor(0x77, 0x81, 0x8F));
    p.fillPath(shield, silver);

    // This inner save ends the clip before the rim is drawn; otherwise the outer half of its
    // stroke would be cut off.
    p.save();
    p.setClipPath(shield);
    QPainterPath glint;
    glint.moveTo(at(-0.7, -0.2));
    glint.lineTo(at(-0.25, -0.8));
    glint.lineTo(at(0.05, -0.8));
    glint.lineTo(at(-0.4, 0.8));
    glint.closeSubpath();
    p.fillPath(glint, QColor(255, 255, 255, 0x4C));
    p.restore();

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xE6, 0xEB, 0xF2, 0xE6), 0.045 * a));
    p.drawPath(shield);
    // Scales about the centre: a point 10 away ends 7.8 away. Mapping the path, not the painter,
    // leaves the pen width unscaled.
    QTransform inner;
    inner.translate(c.x(), c.y());
    inner.scale(0.78, 0.78);
    inner.translate(-c.x(), -c.y());
    p.setPen(QPen(QColor(0x5D, 0x66, 0x74, 0x8C), 0.03 * a));
    p.drawPath(inner.map(shield));
    p.setPen(QPen(QColor(0x5D, 0x66, 0x74, 0x73), 0.025 * a));
    p.drawLine(at(0, -0.52), at(0, 0.58));
    p.restore();
}

}  // namespace kv::core
