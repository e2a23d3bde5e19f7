/*
 * Draws one of twelve line patterns into a rectangle. paint() turns away unusable input, moves the
 * origin to the rectangle's corner, clips to it and calls one method of Routines, which works in
 * local coordinates from 0 to w and h. Several routines run past the edges on purpose and rely on
 * that clip. Colours are asked for by a running index that colorAt() wraps over the palette, so
 * the number of colours need not match the number of shapes.
 */
#include "cosmetics/RoyalPatternPainter.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kv::cosmetics {

namespace {

constexpr double kPi = std::numbers::pi;
// A pattern over a larger area would only cost time: no view is that big.
constexpr double kLargest = 16384;

double degrees(double radians) { return radians * 180 / kPi; }

// An arc in screen angles (clockwise from three o'clock, as y grows downward) of the box of
// the given size centred at c. Qt counts angles counter-clockwise, hence the signs.
void addArc(QPainterPath& path, QPointF c, double side, double start, double sweep)
{
    const QRectF box(c.x() - side / 2, c.y() - side / 2, side, side);
    // arcMoveTo() begins a new subpath, so arcs added to one path aren't joined by a straight
    // line. A start of pi / 2, downward on the screen, becomes -90, which is six o'clock for Qt.
    path.arcMoveTo(box, -degrees(start));
    path.arcTo(box, -degrees(start), -degrees(sweep));
}

// Holds references to the painter and the settings, so it lives only within one paint() call. Its
// drawing helpers set the pen or brush they need, so they can be called in any order.
class Routines {
public:
    Routines(QPainter& p, const RoyalPatternPainter& painter, double w, double h) : p(p), s(painter), w(w), h(h) {}

    void stroke(const QPainterPath& path, long long colour, double width, Qt::PenCapStyle cap = Qt::SquareCap,
                double factor = 1)
    {
        p.setPen(QPen(s.colorAt(colour, factor), width, Qt::SolidLine, cap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    void line(QPointF a, QPointF b, long long colour, double width, double factor = 1)
    {
        p.setPen(QPen(s.colorAt(colour, factor), width));
        p.drawLine(a, b);
    }
    void fill(const QPainterPath& path, long long colour)
    {
        p.setPen(Qt::NoPen);
        p.setBrush(s.colorAt(colour));
        p.drawPath(path);
    }

    void rays()
    {
        for (int j = 0; j < 14; ++j) {
            // Runs from straight down (j = 0) through the down-left diagonal (j = 7) to about 174
            // degrees (j = 13). The length w + h exceeds the rectangle's diagonal, so no ray ends
            // inside it.
            const double t = j / 14.0 * kPi / 2 + kPi / 2;
            line({w, 0}, {w + std::cos(t) * (w + h), std::sin(t) * (w + h)}, j, 1.0);
        }
    }
    void diamonds()
    {
        for (double x = -26; x < w + 26; x += 26) {
            for (double y = -26; y < h + 26; y += 26) {
                const double cx = x + 13, cy = y + 13;
                QPainterPath d;
                // Half-diagonals of 7 in cells of 26 leave 12 between neighbouring tips.
                d.moveTo(cx, cy - 7);
                d.lineTo(cx + 7, cy);
                d.lineTo(cx, cy + 7);
                d.lineTo(cx - 7, cy);
                d.closeSubpath();
                // Negative for the first rows and columns: the colour index wraps.
                stroke(d, static_cast<long long>(std::trunc((x + y) / 26)), 0.9);
            }
        }
    }
    void waves()
    {
        const double seg = w / 3, a = 0.22 * h;
        for (int j = 0; j < 4; ++j) {
            // The waves stay in the upper part: for h = 100, a is 22 and the base lines lie at 11,
            // 26.4, 41.8 and 57.2.
            const double y = (0.7 * j + 0.5) * a;
            // Starts left of the edge and, after four curves, ends at 4 * seg, past the right edge
            // at 3 * seg. The control points alternate above and below the base line.
            QPainterPath path({-seg / 2, y});
            for (int k = 0; k < 4; ++k)
                path.quadTo(k * seg + seg / 2, k % 2 == 0 ? y - 0.6 * a : y + 0.6 * a, (k + 1) * seg, y);
            stroke(path, j, 1.4, Qt::RoundCap);
        }
    }
    void sparkles()
    {
        // At least 1, since a side below 1 would truncate to 0 and the remainder would divide by
        // zero.
        const long long W = std::max<long long>(1, static_cast<long long>(w));
        const long long H = std::max<long long>(1, static_cast<long long>(h));
        for (int j = 0; j < 26; ++j) {
            // Scattered but not random, so each repaint gives the same picture: for 200 x 60, j =
            // 5 lands at 265 % 200 = 65 and 445 % 60 = 25.
            const double x = double((53LL * j) % W), y = double((89LL * j) % H);
            // Cycles through 2, 3.5 and 5. Odd j gives a dot, even j a four-pointed star reaching
            // 2 * v.
            const double v = 2 + 1.5 * (j % 3);
            QPainterPath path;
            if (j % 2 == 1) {
                path.addEllipse(QPointF(x, y), 0.6 * v, 0.6 * v);
            } else {
                path.moveTo(x, y - 2 * v);
                path.lineTo(x + v / 2, y - v / 2);
                path.lineTo(x + 2 * v, y);
                path.lineTo(x + v / 2, y + v / 2);
                path.lineTo(x, y + 2 * v);
                path.lineTo(x - v / 2, y + v / 2);
                path.lineTo(x - 2 * v, y);
                path.lineTo(x - v / 2, y - v / 2);
                path.closeSubpath();
            }
            fill(path, j);
        }
    }
    void quatrefoils()
    {
        for (double x = 0; x < w + 40; x += 40) {
            for (double y = 0; y < h + 40; y += 40) {
                QPainterPath path;
                for (int q = 0; q < 4; ++q) {
                    const double r = q * kPi / 2;
                    // Draws the quarter of each circle that faces the grid point. For q = 0 the
                    // centre is at x + 10 and the arc spans 135 to 225 degrees, so its middle is
                    // (x, y), where all four arcs meet.
                    addArc(path, {x + 10 * std::cos(r), y + 10 * std::sin(r)}, 20, r + 3 * kPi / 4, kPi / 2);
                }
                stroke(path, static_cast<long long>(std::trunc((x + y) / 40)), 1.0);
            }
        }
    }
    void chevrons()
    {
        int row = 0;
        for (double y = -18; y < h + 18; y += 18, ++row) {
            // One path for the whole row, so a zigzag has a single colour. It starts in a valley
            // at -22; peaks follow at 0, 44 and so on.
            QPainterPath path({-22, y + 9});
            for (double x = -22; x < w + 22; x += 44) {
                path.lineTo(x + 22, y);
                path.lineTo(x + 44, y + 9);
            }
            stroke(path, row, 1.6, Qt::RoundCap);
        }
    }
    void crosses()
    {
        long long j = 0;
        for (double y = 30; y < h; y += 30) {
            for (double x = 30; x < w; x += 30, ++j) {
                // The arms run 18 to the right and down from the grid point, leaving 12 to the
                // next one. The dot goes over their corner in the next colour.
                line({x, y}, {x + 18, y}, j, 1.0);
                line({x, y}, {x, y + 18}, j, 1.0);
                QPainterPath dot;
                dot.addEllipse(QPointF(x, y), 1.8, 1.8);
                fill(dot, j + 1);
            }
        }
    }
    void honeycomb()
    {
        const double step = 7 * std::sqrt(3.0);
        long long n = 0;
        int row = 0;
        for (double y = 0; y < h + 14 * std::sqrt(3.0); y += step, ++row) {
            // Odd rows are shifted by 21, half the column step. The colour index n runs on from
            // row to row.
            for (double x = row % 2 == 0 ? 0 : 21; x < w + 42; x += 42, ++n) {
                QPainterPath hex;
                for (int k = 0; k < 6; ++k) {
                    const double a = (30 + 60 * k) * kPi / 180;
                    const QPointF corner(x + 14 * std::cos(a), y + 14 * std::sin(a));
                    if (k == 0)
                        hex.moveTo(corner);
                    else
                        hex.lineTo(corner);
                }
                hex.closeSubpath();
                stroke(hex, n, 1.0);
            }
        }
    }
    void scales()
    {
        long long n = 0;
        for (double x = 0; x < w + 28; x += 28) {
            for (double y = 0; y < h + 28; y += 28, ++n) {
                QPainterPath path;
                // Two half turns make a full circle of radius 9. The third arc is the left half of
                // a circle of radius 6 in the middle of the cell.
                addArc(path, {x, y}, 18, kPi, kPi);
                addArc(path, {x, y}, 18, 0, kPi);
                addArc(path, {x + 14, y + 14}, 12, kPi / 2, kPi);
                stroke(path, n, 0.8);
            }
        }
    }
    void ribbons()
    {
        // Six base lines from the top edge to the bottom one. A quadratic curve rises half way to
        // its control point: for h = 100, d is 20, the control point is 10 up and the crest 5.
        const double d = h / 5;
        for (int j = 0; j < 6; ++j) {
            const double y = j * d;
            QPainterPath path({0, y});
            for (int k = 0; k < 3; ++k)
                path.quadTo(k * w / 3 + w / 6, y - d / 2, (k + 1) * w / 3, y);
            stroke(path, j, 1.3, Qt::RoundCap);
        }
    }
    void rosettes()
    {
        long long n = 0;
        for (double x = 22; x < w + 44; x += 44) {
            for (double y = 22; y < h + 44; y += 44, ++n) {
                QPainterPath path;
                for (int k = 0; k < 6; ++k) {
                    const double o = k * kPi / 3;
                    // Each circle of radius 7 passes through the grid point. Its half turn starts
                    // 14 out at angle o and ends at the grid point, so the six petals bend the
                    // same way.
                    addArc(path, {x + 7 * std::cos(o), y + 7 * std::sin(o)}, 14, o, kPi);
                }
                stroke(path, n, 0.9);
            }
        }
    }
    void hatching()
    {
        // Colour 0 and colour 1 in turn; the index wraps, so one colour gives every line colour 0.
        long long k = 0;
        // Each line moves h to the right on its way down, so starting at 0 would leave the
        // lower-left triangle empty. For h = 50 the first line starts at -50.
        for (double x = -h; x < w; x += 7, ++k)
            line({x, 0}, {x + h, h}, k % 2, 0.6, 0.5);
    }

private:
    QPainter& p;
    const RoyalPatternPainter& s;
    double w, h;
};

}  // namespace

QColor RoyalPatternPainter::colorAt(long long i, double factor) const
{
    if (colors.isEmpty())
        return QColor(Qt::transparent);
    QColor c = colors.at(qsizetype(wrapIndex(i, colors.size())));
    // Replaces the palette colour's own alpha instead of multiplying it.
    c.setAlphaF(float(std::clamp(opacity * factor, 0.0, 1.0)));
    return c;
}

void RoyalPatternPainter::paint(QPainter& p, const QRectF& r) const
{
    const double w = std::min(r.width(), kLargest), h = std::min(r.height(), kLargest);
    // Written as !(w > 0) so that NaN is turned away too; w <= 0 would let it pass.
    if (colors.isEmpty() || !(w > 0) || !(h > 0) || !std::isfinite(r.left()) || !std::isfinite(r.top()))
        return;
    p.save();
    p.translate(r.topLeft());
    // Intersects with the caller's clip, so a pattern inside RoyalCard stays within its rounded
    // corners.
    p.setClipRect(QRectF(0, 0, w, h), Qt::IntersectClip);
    p.setRenderHint(QPainter::Antialiasing);
    Routines routines(p, *this, w, h);
    switch (pattern) {
    case RoyalPattern::rays: routines.rays(); break;
    case RoyalPattern::diamonds: routines.diamonds(); break;
    case RoyalPattern::waves: routines.waves(); break;
    case RoyalPattern::sparkles: routines.sparkles(); break;
    case RoyalPattern::quatrefoils: routines.quatrefoils(); break;
    case RoyalPattern::chevrons: routines.chevrons(); break;
    case RoyalPattern::crosses: routines.crosses(); break;
    case RoyalPattern::honeycomb: routines.honeycomb(); break;
    case RoyalPattern::scales: routines.scales(); break;
    case RoyalPattern::ribbons: routines.ribbons(); break;
    case RoyalPattern::rosettes: routines.rosettes(); break;
    case RoyalPattern::hatching: routines.hatching(); break;
    }
    p.restore();
}

}  // namespace kv::cosmetics
