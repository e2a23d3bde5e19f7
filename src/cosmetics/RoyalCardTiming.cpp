/*
 * Turns elapsed time into a card's sideways offset and opacity for entry, rest and exit. Both
 * functions hold their end values outside the run, so late or early times are fine.
 */
#include "cosmetics/RoyalCardTiming.h"

#include <QEasingCurve>
#include <QPointF>

#include <algorithm>

namespace kv::cosmetics {

namespace {
double cubic(double x, QPointF c1, QPointF c2)
{
    // The spline starts at (0, 0) and ends at (1, 1), so only the two control points shape it.
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(c1, c2, QPointF(1, 1));
    return curve.valueForProgress(std::clamp(x, 0.0, 1.0));
}
}  // namespace

std::chrono::milliseconds RoyalCardTiming::duration(std::optional<int> entryMs)
{
    // The floor keeps the two 450 ms slides apart: at 1400 a rest of 500 remains.
    return std::chrono::milliseconds(std::max(entryMs.value_or(5000), 1400));
}

double RoyalCardTiming::slide(std::chrono::milliseconds t, std::chrono::milliseconds d)
{
    const double ms = double(t.count());
    const double total = double(d.count());
    if (ms <= 0)
        return 1.0;
    if (ms < 450)
        return 1.0 - cubic(ms / 450, {0.215, 0.61}, {0.355, 1.0});
    if (ms < total - 450)
        return 0.0;
    if (ms < total)
        return -cubic((ms - (total - 450)) / 450, {0.55, 0.055}, {0.675, 0.19});
    return -1.0;
}

double RoyalCardTiming::fade(std::chrono::milliseconds t, std::chrono::milliseconds d)
{
    const double ms = double(t.count());
    const double total = double(d.count());
    if (ms <= 0)
        return 0.0;
    if (ms < 247.5)
        return ms / 247.5;
    if (ms < total - 297)
        return 1.0;
    // With d = 5000 the fade starts at 4703; at 4802 a third has passed and the opacity is about
    // 0.67.
    if (ms < total)
        return 1.0 - (ms - (total - 297)) / 297;
    return 0.0;
}

}  // namespace kv::cosmetics
