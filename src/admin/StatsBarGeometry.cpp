/*
 * Computes the rectangles, texts and colours of the chart's bars from plain values, without a
 * widget. layout() takes the largest value as the scale and asks barHeight() for each bar.
 */
#include "admin/StatsBarGeometry.h"

#include <algorithm>

namespace kv::admin {

namespace {

const QColor kAmber(0xF5, 0x9E, 0x0B);
constexpr qreal kBaseY = StatsBarGeometry::kHeight - StatsBarGeometry::kLabelSlot - 1;  // top of the 1 px base line
constexpr qreal kValueHigh = 14;
constexpr qreal kGap = 2;

}  // namespace

qreal StatsBarGeometry::barHeight(int value, int max)
{
    if (max < 1 || value <= 0)
        return 0;
    // Scales so that the largest value gets 110 px: 5 of 10 gives 55, while 1 of 1000 gives 0.11
    // and is raised to 3 to stay visible.
    const qreal h = qreal(value) * kMaxBar / max;
    return std::clamp(h, qreal(kMinBar), qreal(kMaxBar));
}

QList<ChartBar> StatsBarGeometry::layout(const QList<int>& values, const QStringList& labels, qreal width,
                                      const QColor& color, int labelEvery, std::optional<int> highlight)
{
    QList<ChartBar> out;
    if (values.isEmpty() || width <= 0)
        return out;
    const int every = std::max(1, labelEvery);
    // When no value is above 0, barHeight() returns 0 for every bar, so nothing is divided by
    // zero.
    const int max = *std::max_element(values.begin(), values.end());
    // On 320 px, 8 bars get 40 px each and a 3 px margin; 200 bars get 1.6 px each, where a
    // quarter share, 0.4, replaces the margin and leaves bars 0.8 wide.
    const qreal share = width / values.size();
    // A bar never leaves its share, however many there are.
    const qreal margin = std::min<qreal>(values.size() <= 20 ? 3 : 1, share / 4);
    const bool withValues = values.size() <= 10;
    for (int i = 0; i < values.size(); ++i) {
        ChartBar b;
        const qreal left = i * share;
        const qreal h = barHeight(values[i], max);
        const qreal barWidth = std::max<qreal>(0, share - 2 * margin);
        b.bar = QRectF(left + margin, kBaseY - h, barWidth, h);
        b.valueText = QString::number(values[i]);
        // Even over a full bar the slot starts at 133 - 110 - 2 - 14 = 7, still inside the widget.
        if (withValues)
            b.valueSlot = QRectF(left, kBaseY - h - kGap - kValueHigh, share, kValueHigh);
        b.label = i < labels.size() ? labels[i] : QString();
        // With every = 3, bars 0, 3 and 6 get a slot; the others still carry their label in the
        // tooltip.
        if (i % every == 0)
            b.labelSlot = QRectF(left, kBaseY + 1, share, kLabelSlot);
        b.color = highlight && *highlight == i ? kAmber : color;
        b.tooltip = b.label + QStringLiteral(" — ") + b.valueText;
        out << b;
    }
    return out;
}

}  // namespace kv::admin
