/*
 * Draws a turning gold arc, moved on by a timer that runs between the show and hide events.
 */
#include "lobby/GoldSpinner.h"

#include "lobby/LobbyStyle.h"

#include <QPainter>
#include <QTimer>

namespace kv::lobby {

GoldSpinner::GoldSpinner(QWidget* parent) : QWidget(parent), m_timer(new QTimer(this))
{
    setFixedSize(40, 40);
    m_timer->setInterval(16);
    connect(m_timer, &QTimer::timeout, this, [this] {
        // 6 degrees every 16 ms makes a full turn in 60 ticks, about a second.
        m_angle = (m_angle + 6) % 360;
        update();
    });
}

void GoldSpinner::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(LobbyStyle::kGold, 4, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arcs in sixteenths of a degree, counterclockwise, so the negative start turns it
    // clockwise. The 4 px inset keeps the wide pen inside the widget.
    p.drawArc(QRectF(rect()).adjusted(4, 4, -4, -4), -m_angle * 16, 270 * 16);
}

void GoldSpinner::showEvent(QShowEvent* event)
{
    m_timer->start();
    QWidget::showEvent(event);
}

void GoldSpinner::hideEvent(QHideEvent* event)
{
    m_timer->stop();
    QWidget::hideEvent(event);
}

}  // namespace kv::lobby
