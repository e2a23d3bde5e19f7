#include "core/ui/Sparkle.h"

#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace kv::core {

void paintSparkle(QPainter& p, QPointF c, qreal r)
{
    QPainterPath path;
    for (int k = 0; k < 4; ++k) {
        const qreal t = k * std::numbers::pi / 2;
        const QPointF outer(c.x() + r * std::cos(t), c.y() + r * std::sin(t));
        const QPointF inner(c.x() + 0.25 * r * std::cos(t + 1.2), c.y() + 0.25 * r * std::sin(t + 1.2));
        if (k == 0)
            path.moveTo(outer);
        else
            path.lineTo(outer);
        path.lineTo(inner);
    }
    path.closeSubpath();
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, int(0.9 * 255)));
    p.drawPath(path);
    p.restore();
}

}  // namespace kv::core
