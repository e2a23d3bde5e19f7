#pragma once

#include "admin/StatsBarGeometry.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

namespace kv::admin {

// A bar chart painted left to right in any language: bars on one base line, each in an equal
// share of the width, 150 high.
class StatsBarChart final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = StatsBarGeometry::kHeight;

    StatsBarChart(QList<int> values, QStringList labels, QColor color, int labelEvery, std::optional<int> highlight,
                  QWidget* parent = nullptr);

    // The bars for a width: the one geometry rule, shared by painting, tooltips and tests.
    [[nodiscard]] static QList<ChartBar> layout(const QList<int>& values, const QStringList& labels, qreal width,
                                                const QColor& color, int labelEvery, std::optional<int> highlight);
    // A bar's height for a value against the largest one.
    [[nodiscard]] static qreal barHeight(int value, int max);

    [[nodiscard]] QList<ChartBar> bars() const;
    [[nodiscard]] QSize sizeHint() const override { return {320, kHeight}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QList<int> m_values;
    QStringList m_labels;
    QColor m_color;
    int m_labelEvery;
    std::optional<int> m_highlight;
};

}  // namespace kv::admin
