/*
 * A fixed-size widget that paints the support shield; its box is rounded up to whole pixels so
 * that no edge is cut, for example b = 20 gives 20 by 23.2, hence 20 by 24.
 */
#include "cosmetics/SupportBadge.h"

#include "core/ui/SupportBadgePainter.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kv::cosmetics {

SupportBadge::SupportBadge(double b, QWidget* parent) : QWidget(parent), m_b(std::max(0.0, b))
{
    setObjectName(QStringLiteral("supportShield"));
    setFixedSize(sizeHint());
}

QSize SupportBadge::sizeHint() const
{
    const QSizeF box = boxOf(m_b);
    return {int(std::ceil(box.width())), int(std::ceil(box.height()))};
}

void SupportBadge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    core::SupportBadgePainter{}.paint(p, QRectF(QPointF(0, 0), boxOf(m_b)));
}

}  // namespace kv::cosmetics
