/*
 * Breaks a list of items into rows and works out the height those rows need. heightForWidth and
 * setGeometry both run arrange, and only setGeometry lets it move the items, so the reported
 * height and the real rows come from the same arithmetic. The layout owns what is in m_items:
 * takeAt hands an item over to its caller, and the destructor deletes those still held.
 */
#include "core/ui/FlowLayout.h"

#include <QWidget>

#include <algorithm>

namespace kv::core {

FlowLayout::FlowLayout(QWidget* parent, int spacing, int rowSpacing)
    : QLayout(parent), m_gap(spacing), m_rowGap(rowSpacing)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem* item) { m_items.append(item); }

QLayoutItem* FlowLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

int FlowLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

QSize FlowLayout::sizeHint() const { return minimumSize(); }

// The widest and the tallest item set the minimum, and they may be two different items.
QSize FlowLayout::minimumSize() const
{
    QSize size;
    for (const QLayoutItem* item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const bool rtl = parentWidget() && parentWidget()->layoutDirection() == Qt::RightToLeft;
    int y = area.y();
    int i = 0;
    const int n = static_cast<int>(m_items.size());
    while (i < n) {
        // One row: as many items as fit, at least one.
        int rowWidth = 0, rowHeight = 0, end = i;
        while (end < n) {
            const QSize s = m_items.at(end)->sizeHint();
            const int next = rowWidth == 0 ? s.width() : rowWidth + m_gap + s.width();
            // With an area 100 wide, a gap of 8 and three items 40 wide, next runs 40, 88, 136:
            // two items share the row, which then starts at x = 6. The end > i test accepts a
            // first item wider than the area, so the outer loop always advances.
            if (end > i && next > area.width())
                break;
            rowWidth = next;
            rowHeight = std::max(rowHeight, s.height());
            ++end;
        }
        if (apply) {
            int x = area.x() + std::max(0, (area.width() - rowWidth) / 2);
            for (int k = i; k < end; ++k) {
                const QSize s = m_items.at(k)->sizeHint();
                QRect r(x, y, s.width(), s.height());
                // Mirrors the item inside the area: in an area from 0 to 99, an item at 10 to 29
                // moves to 70 to 89.
                if (rtl)
                    r.moveLeft(area.x() + area.right() - r.right());
                m_items.at(k)->setGeometry(r);
                x += s.width() + m_gap;
            }
        }
        y += rowHeight + (end < n ? m_rowGap : 0);
        i = end;
    }
    const QMargins m = contentsMargins();
    return y - area.y() + m.top() + m.bottom();
}

}  // namespace kv::core
