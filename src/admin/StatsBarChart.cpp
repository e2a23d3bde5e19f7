/*
 * Paints the bars that StatsBarGeometry computes and shows a tooltip for the one under the
 * pointer. Painting and tooltips both call bars(), which works from the current width, so they
 * agree after a resize with no cached layout to refresh.
 */
#include "admin/StatsBarChart.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>

namespace kv::admin {

namespace {

const QColor kMuted(0x6B, 0x72, 0x80);
// 150 - 16 - 1 = 133, the top of the base line.
const qreal kBaseY = StatsBarGeometry::baseY();

}  // namespace

// labelEvery is raised to at least 1 because the layout uses it as a divisor.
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

qreal StatsBarChart::barHeight(int value, int max) { return StatsBarGeometry::barHeight(value, max); }

QList<ChartBar> StatsBarChart::layout(const QList<int>& values, const QStringList& labels, qreal width,
                                      const QColor& color, int labelEvery, std::optional<int> highlight)
{
    return StatsBarGeometry::layout(values, labels, width, color, labelEvery, highlight);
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
            // The corner radius is 3 px but at most half the shorter side, so the two curves never
            // cross: a bar 2 px wide gets 1, and one 3 px high gets at most 1.5.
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
        // The geometry leaves the slot empty when there are too many bars for values, and the text
        // is then skipped.
        if (!b.valueSlot.isEmpty()) {
            p.setFont(valueFont);
            p.drawText(b.valueSlot, Qt::AlignHCenter | Qt::AlignBottom, b.valueText);
        }
        if (!b.labelSlot.isEmpty() && !b.label.isEmpty()) {
            // Scaled down to fit its slot.
            QFont f = labelFont;
            // Measured at full size first. In a 20 px slot, a label 40 px wide goes from 9.5 to
            // 4.75 points; one 60 px wide would need about 3.2 and stops at 4.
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
        // The pointer's x alone picks the bar, so the whole height of a share responds, even over
        // a zero value. With 8 bars on 320 px each share is 40, and x = 130 gives index 3. Without
        // bars the index is -1 and any open tooltip is hidden.
        const qreal share = all.isEmpty() ? 0 : qreal(width()) / all.size();
        const int i = share > 0 ? int(help->pos().x() / share) : -1;
        if (i >= 0 && i < all.size())
            QToolTip::showText(help->globalPos(), all[i].tooltip, this);
        else
            QToolTip::hideText();
        // Marks the event as handled, so QWidget's own tooltip handling does not follow.
        return true;
    }
    return QWidget::event(event);
}

}  // namespace kv::admin
