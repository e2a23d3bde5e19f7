#include "core/ui/ProfileDecorationPainter.h"

#include "core/ui/Sparkle.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace kv::core {

void ProfileDecorationPainter::paint(QPainter& p, const QRectF& r) const
{
    const qreal w = r.width(), h = r.height();
    const qreal strength = std::clamp(glow, 0.0, 1.0) * (1 - std::clamp(fade, 0.0, 1.0));
    if (w <= 0 || h <= 0 || strength <= 0)
        return;
    const qreal a = std::min(w, h);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(r);
    QColor gold(0xE3, 0xB2, 0x3C);
    QColor pale(0xF7, 0xDE, 0x8B);
    // One arc per upper corner, a quarter circle of radius 0.42 of the shorter side.
    const qreal radius = 0.42 * a;
    const qreal t = phase - std::floor(phase);
    for (const bool left : {true, false}) {
        const QPointF corner = left ? r.topLeft() : r.topRight();
        const QRectF box(corner.x() - radius, corner.y() - radius, 2 * radius, 2 * radius);
        QLinearGradient g(corner, corner + QPointF(left ? radius : -radius, radius));
        QColor from = pale, to = gold;
        from.setAlphaF(float(0.7 * strength));
        to.setAlphaF(0);
        g.setColorAt(0, from);
        g.setColorAt(1, to);
        p.setPen(QPen(QBrush(g), std::max(1.0, 0.012 * a), Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Qt's angles run counter-clockwise from three o'clock: the inner quarter of each corner.
        p.drawArc(box, left ? 270 * 16 : 180 * 16, left ? 90 * 16 : 90 * 16);
        // The sparkle runs down the left arc and up the right one, so the two meet the eye in turn.
        const qreal along = (left ? t : 1 - t) * M_PI / 2;
        const QPointF at = left ? corner + QPointF(radius * std::sin(along), radius * std::cos(along))
                                : corner + QPointF(-radius * std::sin(along), radius * std::cos(along));
        p.setOpacity(strength);
        paintSparkle(p, at, 0.035 * a);
        p.setOpacity(1);
    }
    p.restore();
}

}  // namespace kv::core
