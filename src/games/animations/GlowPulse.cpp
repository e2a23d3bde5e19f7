/*
 * Paints a pulsing glow on its own surface, beneath a child widget inset by a fixed margin. The
 * animation runs only while the widget is both active and visible; setActive and the show and hide
 * events all go through sync() to keep that rule. The raw value is linear, and easing is applied
 * when the strength is read.
 */
#include "games/animations/GlowPulse.h"

#include "games/GamePalette.h"
#include "games/animations/GameCurves.h"
#include "games/cards/SoftShadow.h"

#include <QPainter>

namespace kv::games {

GlowPulse::GlowPulse(QWidget* child, QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_animation.setDuration(2 * kHalfCycleMs);
    m_animation.setKeyValueAt(0, 0.0);
    m_animation.setKeyValueAt(0.5, 1.0);
    m_animation.setKeyValueAt(1, 0.0);
    m_animation.setLoopCount(-1);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_value = v.toReal();
        update();
    });
    setChild(child);
}

GlowPulse::~GlowPulse()
{
    m_animation.disconnect(this);
    m_animation.stop();
}

void GlowPulse::setChild(QWidget* child)
{
    if (m_child == child)
        return;
    m_child = child;
    if (child) {
        child->setParent(this);
        child->move(kMargin, kMargin);
        child->show();
    }
    updateGeometry();
    // The resize leads to resizeEvent, which fits the child inside the margin.
    if (child)
        resize(sizeHint());
}

QSize GlowPulse::sizeHint() const
{
    // A child of 60 x 84 gives 104 x 128.
    const QSize inner = m_child ? m_child->sizeHint().expandedTo(m_child->minimumSize()) : QSize(0, 0);
    return inner + QSize(2 * kMargin, 2 * kMargin);
}

void GlowPulse::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_child)
        m_child->setGeometry(rect().adjusted(kMargin, kMargin, -kMargin, -kMargin));
}

void GlowPulse::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    sync();
    update();
}

qreal GlowPulse::strength() const
{
    return m_active ? curves::easeInOut().valueForProgress(m_value) : 0;
}

void GlowPulse::sync()
{
    if (m_active && isVisible()) {
        // Loops without end, so a hidden widget must stop it here to cause no more ticks.
        if (m_animation.state() != QAbstractAnimation::Running)
            m_animation.start();
        return;
    }
    m_animation.stop();
    // Only deactivation clears the value; hiding alone leaves it as it was.
    if (!m_active)
        m_value = 0;
}

void GlowPulse::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    sync();
}

void GlowPulse::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    sync();
}

void GlowPulse::paintEvent(QPaintEvent*)
{
    // The guarded pointer turns null when the child is deleted, and the glow goes with it.
    if (!m_active || !m_child)
        return;
    const qreal x = strength();
    QPainter p(this);
    QColor glow = QColor::fromRgba(palette::gold);
    // Alpha runs from 0.3 to 0.65, so an active glow never fades out fully.
    glow.setAlphaF(float(0.3 + 0.35 * x));
    SoftShadow::paint(p, QRectF(m_child->geometry()), 9, 8 + 10 * x, glow, 1 + 2 * x);
}

}  // namespace kv::games
