#pragma once

#include <QEasingCurve>

namespace kv::games {

// A cubic Bezier easing through (0, 0), (x1, y1), (x2, y2), (1, 1); y may leave 0..1 (Qt's
// spline keeps the overshoot).
[[nodiscard]] QEasingCurve cubicCurve(qreal x1, qreal y1, qreal x2, qreal y2);

namespace curves {
[[nodiscard]] const QEasingCurve& easeOut();        // (0, 0, 0.58, 1)
[[nodiscard]] const QEasingCurve& backOut();        // (0.175, 0.885, 0.32, 1.275), overshoots
[[nodiscard]] const QEasingCurve& easeInOutCubic(); // (0.645, 0.045, 0.355, 1)
[[nodiscard]] const QEasingCurve& easeInOut();      // (0.42, 0, 0.58, 1)
}  // namespace curves

}  // namespace kv::games
