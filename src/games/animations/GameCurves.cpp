/*
 * Builds the shared easing curves, each created once on first use and handed out by reference.
 */
#include "games/animations/GameCurves.h"

#include <QPointF>

namespace kv::games {

QEasingCurve cubicCurve(qreal x1, qreal y1, qreal x2, qreal y2)
{
    QEasingCurve c(QEasingCurve::BezierSpline);
    // The start (0, 0) is implied by Qt; the last point must be (1, 1) for the easing to end at
    // full progress.
    c.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
    return c;
}

namespace curves {
const QEasingCurve& easeOut()
{
    static const QEasingCurve c = cubicCurve(0, 0, 0.58, 1);
    return c;
}
const QEasingCurve& backOut()
{
    static const QEasingCurve c = cubicCurve(0.175, 0.885, 0.32, 1.275);
    return c;
}
const QEasingCurve& easeInOutCubic()
{
    static const QEasingCurve c = cubicCurve(0.645, 0.045, 0.355, 1);
    return c;
}
const QEasingCurve& easeInOut()
{
    static const QEasingCurve c = cubicCurve(0.42, 0, 0.58, 1);
    return c;
}
}  // namespace curves

}  // namespace kv::games
