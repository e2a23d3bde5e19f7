/*
 * Traces a closed path through four outer tips with an inner point after each one, then fills it,
 * leaving the painter's state as it was.
 */
#include "core/Sparkle.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace kv::core {

void paintSparkle(QPainter& painter, QPointF centre, double radius)
{
    QPainterPath path;
    for (int k = 0; k < 4; ++k) {
        const double theta = k * std::numbers::pi / 2;
        const QPointF outer(centre.x() + radius * std::cos(theta), centre.y() + radius * std::sin(theta));
        // The inner point lies 1.2 rad past its tip, not midway at about 0.785, and this lopsided
        // notch makes the rays swirl.
        const QPointF inner(centre.x() + 0.25 * radius * std::cos(theta + 1.2),
                            centre.y() + 0.25 * radius * std::sin(theta + 1.2));
        if (k == 0)
            path.moveTo(outer);
        else
            path.lineTo(outer);
        path.lineTo(inner);
    }
    path.closeSubpath();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, QColor(255, 255, 255, 230));
    painter.restore();
}

}  // namespace kv::core
