/*
 * Paints the name crown in a widget fixed to the crown's own box; a negative size counts as 0.
 */
#include "cosmetics/NameEmblem.h"

#include "core/ui/NameCrownPainter.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kv::cosmetics {

NameEmblem::NameEmblem(double s, QWidget* parent) : QWidget(parent), m_s(std::max(0.0, s))
{
    setObjectName(QStringLiteral("nameEmblem"));
    setFixedSize(sizeHint());
}

QSize NameEmblem::sizeHint() const
{
    const QSizeF box = boxOf(m_s);
    // Rounded up so the box fits: s = 18 is 14.04 high and takes 15.
    return {int(std::ceil(box.width())), int(std::ceil(box.height()))};
}

void NameEmblem::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    core::NameCrownPainter{}.paint(p, QRectF(QPointF(0, 0), boxOf(m_s)));
}

}  // namespace kv::cosmetics
