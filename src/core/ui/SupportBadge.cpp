#include "core/ui/SupportBadge.h"

#include "core/ui/SharedWidgetMetrics.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

#include <cmath>

namespace kv::core {

SupportBadge::SupportBadge(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("supportBadge"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text());
}

QString SupportBadge::text() { return QStringLiteral("دعم فنّي"); }

QFont SupportBadge::chipFont() const
{
    QFont f = font();
    f.setPointSizeF(SharedWidgetMetrics::kSupportText * 0.75);
    f.setBold(true);
    return f;
}

QSize SupportBadge::sizeHint() const
{
    const QFontMetricsF fm(chipFont());
    return {int(std::ceil(fm.horizontalAdvance(text()) + 14)), int(std::ceil(fm.height() + 3))};
}

void SupportBadge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor::fromRgba(SharedWidgetMetrics::kSlate1));
    g.setColorAt(1, QColor::fromRgba(SharedWidgetMetrics::kSlate2));
    p.setPen(QPen(QColor::fromRgba(SharedWidgetMetrics::kSlateEdge), 1));
    p.setBrush(g);
    p.drawRoundedRect(r, 6, 6);
    p.setFont(chipFont());
    p.setPen(QColor::fromRgba(SharedWidgetMetrics::kSlateText));
    p.drawText(rect(), Qt::AlignCenter, text());
}

}  // namespace kv::core
