#pragma once

#include "cosmetics/RoyalPattern.h"

#include <QColor>
#include <QList>
#include <QRectF>

class QPainter;

namespace kv::cosmetics {

// The line pattern of a royal card design, drawn into a rectangle and clipped to it. Colour i
// of a routine is colors[i mod n] (a modulo that never goes negative, as the diamond grid
// starts left of and above the rectangle) with its alpha set to opacity. Nothing is drawn for
// no colours or an empty (or endless) rectangle.
struct RoyalPatternPainter final {
    RoyalPattern pattern = RoyalPattern::rays;
    QList<QColor> colors;
    double opacity = 1;

    void paint(QPainter& p, const QRectF& r) const;
    // Any field that differs repaints: presets share patterns, so a member moving from one to
    // another of the same pattern must not keep the old colours.
    [[nodiscard]] bool shouldRepaint(const RoyalPatternPainter& old) const
    {
        return pattern != old.pattern || opacity != old.opacity || colors != old.colors;
    }

    // colors[i mod n] at the painter's opacity (times the factor); i may be negative.
    [[nodiscard]] QColor colorAt(long long i, double factor = 1) const;

    // What the views pass for opacity.
    static constexpr double kRoyalCard = 0.34, kPicker = 0.5, kRoyalTile = 0.42, kRoyalBubble = 0.38;
};

// i mod n in 0..n-1 for any i (n > 0).
[[nodiscard]] constexpr long long wrapIndex(long long i, long long n)
{
    const long long m = i % n;
    return m < 0 ? m + n : m;
}

}  // namespace kv::cosmetics
