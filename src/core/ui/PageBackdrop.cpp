/*
 * Paints an opaque base and then two translucent radial gradients over it, both sized from the
 * widget's longer side.
 */
#include "core/ui/PageBackdrop.h"

#include "core/ui/SharedWidgetMetrics.h"

#include <QPainter>
#include <QRadialGradient>

#include <algorithm>

namespace kv::core {

PageBackdrop::PageBackdrop(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pageBackdrop"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PageBackdrop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgba(SharedWidgetMetrics::kTileBase));
    // A 1000 by 600 widget gives 900, the distance from each centre at which its glow ends.
    const double reach = std::max(width(), height()) * 0.9;
    QRadialGradient violet(QPointF(width() * 0.85, 0), reach);
    violet.setColorAt(0, QColor(142, 92, 255, 110));
    // The same colour with alpha 0 makes the opacity alone fade.
    violet.setColorAt(1, QColor(142, 92, 255, 0));
    p.fillRect(rect(), violet);
    QRadialGradient purple(QPointF(width() * 0.1, height()), reach);
    purple.setColorAt(0, QColor(106, 76, 255, 90));
    purple.setColorAt(1, QColor(106, 76, 255, 0));
    p.fillRect(rect(), purple);
}

}  // namespace kv::core
