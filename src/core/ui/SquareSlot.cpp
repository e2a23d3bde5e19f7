#include "core/ui/SquareSlot.h"

#include "core/ui/DecorativePainters.h"

#include <QPainter>

#include <algorithm>

namespace kv::core {

SquareSlot::SquareSlot(int side, QWidget* parent) : QWidget(parent), m_side(std::max(0, side))
{
    setObjectName(QStringLiteral("squareSlot"));
    setFixedSize(m_side, m_side);
}

void SquareSlot::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintRoyalMenuIcon(p, QRectF(rect()), true);
}

}  // namespace kv::core
