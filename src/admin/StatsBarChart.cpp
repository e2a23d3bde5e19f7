#include "admin/StatsBarChart.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>

namespace kv::admin {

namespace {

const QColor kAmber(0xF5, 0x9E, 0x0B);
const QColor kMuted(0x6B, 0x72, 0x80);
constexpr qreal kBaseY = StatsBarChart::kHeight - StatsBarChart::kLabelSlot - 1;  // top of the 1 px base line
constexpr qreal kValueHigh = 14;
constexpr qreal kGap = 2;

}  // namespace

StatsBarChart::StatsBarChart(QList<int> values, QStringList labels, QColor color, int labelEvery,
                             std::optional<int> highlight, QWidget* parent)
    : QWidget(parent), m_values(std::move(values)), m_labels(std::move(labels)), m_color(std::move(color)),
      m_labelEvery(std::max(1, labelEvery)), m_highlight(highlight)
{
    setObjectName(QStringLiteral("statsBarChart"));
    // The time axis runs left to right in every language.
    setLayoutDirection(Qt::LeftToRight);
    setFixedHeight(kHeight);
    setMinimumWidth(120);
}

qreal StatsBarChart::barHeight(int value, int max)
{
    if (max < 1 || value <= 0)
        return 0;
    const qreal h = qreal(value) * kMaxBar / max;
    return std::clamp(h, qreal(kMinBar), qreal(kMaxBar));
}

QList<ChartBar> StatsBarChart::layout(const QList<int>& values, const QStringList& labels, qreal width,
                                      const QColor& color, int labelEvery, std::optional<int> highlight)
{
    QList<ChartBar> out;
    if (values.isEmpty() || width <= 0)
        return out;
    const int every = std::max(1, labelEvery);
    const int max = *std::max_element(values.begin(), values.end());
    const qreal share = width / values.size();
    const qreal margin = values.size() <= 20 ? 3 : 1;
    const bool withValues = values.size() <= 10;
    for (int i = 0; i < values.size(); ++i) {
        ChartBar b;
        const qreal left = i * share;
        const qreal h = barHeight(values[i], max);
        const qreal barWidth = std::max<qreal>(0, share - 2 * margin);
        b.bar = QRectF(left + margin, kBaseY - h, barWidth, h);
        b.valueText = QString::number(values[i]);
        if (withValues)
            b.valueSlot = QRectF(left, kBaseY - h - kGap - kValueHigh, share, kValueHigh);
        b.label = i < labels.size() ? labels[i] : QString();
        if (i % every == 0)
            b.labelSlot = QRectF(left, kBaseY + 1, share, kLabelSlot);
        b.color = highlight && *highlight == i ? kAmber : color;
        b.tooltip = b.label + QStringLiteral(" — ") + b.valueText;
        out << b;
    }
    return out;
}

QList<ChartBar> StatsBarChart::bars() const
{
    return layout(m_values, m_labels, width(), m_color, m_labelEvery, m_highlight);
}

void StatsBarChart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor base = kMuted;
    base.setAlphaF(0.4);
    p.fillRect(QRectF(0, kBaseY, width(), 1), base);
    QFont valueFont = font();
    valueFont.setPointSizeF(10);
    QFont labelFont = font();
    labelFont.setPointSizeF(9.5);
    for (const ChartBar& b : bars()) {
        if (b.bar.height() > 0) {
            QPainterPath path;
            const qreal r = std::min<qreal>(3, std::min(b.bar.width(), b.bar.height()) / 2);
            // Rounded top corners, square foot on the base line.
            path.moveTo(b.bar.bottomLeft());
            path.lineTo(b.bar.left(), b.bar.top() + r);
            path.quadTo(b.bar.topLeft(), QPointF(b.bar.left() + r, b.bar.top()));
            path.lineTo(b.bar.right() - r, b.bar.top());
            path.quadTo(b.bar.topRight(), QPointF(b.bar.right(), b.bar.top() + r));
            path.lineTo(b.bar.bottomRight());
            path.closeSubpath();
            p.fillPath(path, b.color);
        }
        p.setPen(kMuted);
        if (!b.valueSlot.isEmpty()) {
            p.setFont(valueFont);
            p.drawText(b.valueSlot, Qt::AlignHCenter | Qt::AlignBottom, b.valueText);
        }
        if (!b.labelSlot.isEmpty() && !b.label.isEmpty()) {
            // Scaled down to fit its slot.
            QFont f = labelFont;
            const qreal wide = QFontMetricsF(f).horizontalAdvance(b.label);
            if (wide > b.labelSlot.width() && wide > 0)
                f.setPointSizeF(std::max<qreal>(4, f.pointSizeF() * b.labelSlot.width() / wide));
            p.setFont(f);
            p.drawText(b.labelSlot, Qt::AlignCenter, b.label);
        }
    }
}

bool StatsBarChart::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QList<ChartBar> all = bars();
        const qreal share = all.isEmpty() ? 0 : qreal(width()) / all.size();
        const int i = share > 0 ? int(help->pos().x() / share) : -1;
        if (i >= 0 && i < all.size())
            QToolTip::showText(help->globalPos(), all[i].tooltip, this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

}  // namespace kv::admin
