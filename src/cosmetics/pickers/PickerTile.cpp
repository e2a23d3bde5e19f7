/*
 * Draws and sizes one selectable tile from its look, its aspect and its selected flag. Layout goes
 * through heightForWidth() and resizeEvent(), while a change of selection only asks for a repaint,
 * where paintEvent() layers background, border and check mark in that order.
 */
#include "cosmetics/pickers/PickerTile.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace kv::cosmetics {

// An aspect that is not above zero becomes 1, since heightForWidth() and sizeHint() divide by it.
PickerTile::PickerTile(QString value, Look look, double aspect, QWidget* parent)
    : QAbstractButton(parent), m_value(std::move(value)), m_look(look), m_aspect(aspect > 0 ? aspect : 1)
{
    setObjectName(QStringLiteral("tile_") + m_value);
    setCursor(Qt::PointingHandCursor);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(8, 8, 8, 8);
    m_column->setSpacing(4);
}

void PickerTile::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

void PickerTile::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    const int h = heightForWidth(width());
    // With an aspect of 0.75, a width of 150 gives a minimum height of 200. The comparison keeps
    // an unchanged height from starting another layout round.
    if (minimumHeight() != h)
        setMinimumHeight(h);
}

void PickerTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = m_selected ? m_look.selectedWidth : m_look.width;
    // A pen is centred on its path, so the box shrinks by half the width; a border of 2.5 moves
    // each edge in by 1.25 and is not cut off.
    const QRectF box = QRectF(rect()).adjusted(w / 2, w / 2, -w / 2, -w / 2);
    QPainterPath shape;
    shape.addRoundedRect(box, m_look.radius, m_look.radius);
    if (background) {
        p.save();
        p.setClipPath(shape);
        background(p, box);
        // Ends the clip, which would cut the outer half of the border, and drops any pen or brush
        // the callback left.
        p.restore();
    } else {
        p.fillPath(shape, QColor(255, 255, 255, 14));
    }
    p.setPen(QPen(m_selected ? m_look.selectedBorder : m_look.border, w));
    p.drawPath(shape);
    if (m_selected && m_look.checkMark) {
        const QRectF mark(box.right() - 26, box.top() + 6, 20, 20);
        p.setPen(Qt::NoPen);
        p.setBrush(m_look.selectedBorder);
        p.drawEllipse(mark);
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath tick;
        // Inside the 20 by 20 circle the tick runs through (5, 10), (9, 14) and (15, 6).
        tick.moveTo(mark.left() + 5, mark.center().y());
        tick.lineTo(mark.left() + 9, mark.bottom() - 6);
        tick.lineTo(mark.right() - 5, mark.top() + 6);
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    }
}

}  // namespace kv::cosmetics
