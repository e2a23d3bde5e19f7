/*
 * Fills a small, nearly opaque white star, built as one closed path that alternates between tips
 * and inner points.
 */
#include "lobby/Sparkle.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace kv::lobby {

void paintSparkle(QPainter& p, QPointF c, qreal r)
{
    QPainterPath path;
    for (int k = 0; k < 4; ++k) {
        const qreal theta = k * std::numbers::pi / 2;
        const QPointF outer(c.x() + r * std::cos(theta), c.y() + r * std::sin(theta));
        if (k == 0)
            path.moveTo(outer);
        else
            path.lineTo(outer);
        // With radius 10 around (0, 0), the first tip is (10, 0) and the inner point after it
        // about (0.9, 2.3).
        path.lineTo(c.x() + 0.25 * r * std::cos(theta + 1.2), c.y() + 0.25 * r * std::sin(theta + 1.2));
    }
    path.closeSubpath();
    p.fillPath(path, QColor(255, 255, 255, int(0.9 * 255)));
}

}  // namespace kv::lobby
