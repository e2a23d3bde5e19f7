#pragma once

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>

namespace kv::admin {

// One bar of the statistics chart as it is drawn.
struct ChartBar {
    QRectF bar;          // empty (0 high) for a 0 value
    QRectF valueSlot;    // above the bar; empty when values are not shown
    QRectF labelSlot;    // the 16 px under the base line; empty when this label is skipped
    QString valueText;
    QString label;
    QColor color;
    QString tooltip;     // label, " — ", value
};

// The chart's one geometry rule, left to right, 150 high: bars on one base line in equal
// shares of the width, a 3 px floor for any value of at least 1 and a 110 px cap, values over
// the bars when there are at most 10, a label slot under every labelEvery-th bar, the
// highlighted bar in amber.
struct StatsBarGeometry {
    static constexpr int kHeight = 150;
    static constexpr int kMaxBar = 110;
    static constexpr int kMinBar = 3;
    static constexpr int kLabelSlot = 16;

    [[nodiscard]] static QList<ChartBar> layout(const QList<int>& values, const QStringList& labels, qreal width,
                                                const QColor& color, int labelEvery, std::optional<int> highlight);
    [[nodiscard]] static qreal barHeight(int value, int max);
    [[nodiscard]] static qreal baseY() { return kHeight - kLabelSlot - 1; }
};

}  // namespace kv::admin
