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

QFont SupportBadge::chipFont(const QFont& base)
{
    QFont f = base;
    f.setPointSizeF(SharedWidgetMetrics::kSupportText * 0.75);
    f.setBold(true);
    return f;
}

QSizeF SupportBadge::chipSize(const QFont& base)
{
    const QFontMetricsF fm(chipFont(base));
    return {std::ceil(fm.horizontalAdvance(text()) + 14), std::ceil(fm.height() + 3)};
}

QSize SupportBadge::sizeHint() const { return chipSize(font()).toSize(); }

void SupportBadge::paintChip(QPainter& p, const QRectF& box, const QFont& base)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = box.adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor::fromRgba(SharedWidgetMetrics::kSlate1));
    g.setColorAt(1, QColor::fromRgba(SharedWidgetMetrics::kSlate2));
    p.setPen(QPen(QColor::fromRgba(SharedWidgetMetrics::kSlateEdge), 1));
    p.setBrush(g);
    p.drawRoundedRect(r, 6, 6);
    p.setFont(chipFont(base));
    p.setPen(QColor::fromRgba(SharedWidgetMetrics::kSlateText));
    p.drawText(box, Qt::AlignCenter, text());
    p.restore();
}

void SupportBadge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintChip(p, QRectF(rect()), font());
}

}  // namespace kv::core
