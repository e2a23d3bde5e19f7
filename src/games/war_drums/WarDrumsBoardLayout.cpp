/*
 * Computes the ring geometry from an area's size. The constructor settles the cell side and the
 * left offset; the other methods derive rectangles from those two and the area's height, and
 * return empty ones when the side is 0.
 */
#include "games/war_drums/WarDrumsBoardLayout.h"

#include <algorithm>
#include <cmath>

namespace kv::games {

WarDrumsBoardLayout::WarDrumsBoardLayout(QSizeF area) : m_area(area)
{
    // The tighter direction decides: 715 x 310 gives 640 / 16 = 40 and 280 / 7 = 40.
    const double d = std::min((area.width() - 15 * kGap) / 16, (area.height() - 6 * kGap) / 7);
    m_d = std::isfinite(d) && d > 0 ? d : 0;
    // The box is centred across the area.
    m_left = std::max(0.0, (area.width() - (16 * m_d + 15 * kGap)) / 2);
}

QRectF WarDrumsBoardLayout::box() const
{
    if (!isUsable())
        return {};
    // The full height is kept, so when the width is the limit the bottom row still sits on the
    // lower edge.
    return QRectF(m_left, 0, 16 * m_d + 15 * kGap, m_area.height());
}

QRectF WarDrumsBoardLayout::cellRect(int cell) const
{
    if (!isUsable() || cell < 1 || cell > 42)
        return {};
    const QRectF b = box();
    const double step = m_d + kGap;
    // With a side of 40 in a width of 715, cell 1 starts at x = 675, cell 2 at 630 and cell 16 at
    // 0.
    if (cell <= 16)
        return QRectF(b.right() - m_d - (cell - 1) * step, b.top(), m_d, m_d);
    if (cell <= 32)
        return QRectF(b.right() - m_d - (cell - 17) * step, b.bottom() - m_d, m_d, m_d);
    if (cell <= 37)
        return QRectF(b.right() - m_d, b.top() + step + (cell - 33) * step, m_d, m_d);
    return QRectF(b.left(), b.top() + step + (cell - 38) * step, m_d, m_d);
}

QRectF WarDrumsBoardLayout::centreRect() const
{
    if (!isUsable())
        return {};
    const double inset = m_d + kGap;
    const QRectF r = box().adjusted(inset, inset, -inset, -inset);
    return r.isValid() ? r : QRectF();
}

int WarDrumsBoardLayout::cellAt(QPointF p) const
{
    for (int n = 1; n <= 42; ++n) {
        if (cellRect(n).contains(p))
            return n;
    }
    // Gaps, the centre and points outside the ring end here.
    return 0;
}

}  // namespace kv::games
