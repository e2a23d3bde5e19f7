/*
 * Draws a countdown arc around a centred child widget. The remaining share is not stored:
 * fraction() works it out from the timing and the clock at each paint. The pulse animation
 * therefore does two jobs, moving the sparks and causing the repaints that shrink the arc. sync()
 * decides whether it runs and has to be called whenever timing or visibility changes.
 */
#include "games/animations/TurnTimerRing.h"

#include "games/GamePalette.h"

#include <QDateTime>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kv::games {

TurnTimerRing::TurnTimerRing(QWidget* child, QWidget* parent)
    : QWidget(parent), m_now([] { return QDateTime::currentMSecsSinceEpoch(); })
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(kSide, kSide);
    m_pulseAnimation.setDuration(kPulseMs);
    m_pulseAnimation.setStartValue(0.0);
    m_pulseAnimation.setEndValue(1.0);
    m_pulseAnimation.setLoopCount(-1);
    connect(&m_pulseAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_pulse = v.toReal();
        update();
    });
    setChild(child);
}

TurnTimerRing::~TurnTimerRing()
{
    m_pulseAnimation.disconnect(this);
    m_pulseAnimation.stop();
}

void TurnTimerRing::setChild(QWidget* child)
{
    if (m_child == child)
        return;
    // The old child is deleted only while it still belongs to this widget; one that was given
    // another parent is left alone.
    if (m_child && m_child->parentWidget() == this)
        m_child->deleteLater();
    m_child = child;
    if (child) {
        // setParent() hides a widget, so show() has to follow it.
        child->setParent(this);
        centreChild();
        child->show();
    }
}

void TurnTimerRing::setTiming(const Timing& timing)
{
    if (timing == m_timing)
        return;
    m_timing = timing;
    sync();
    update();
}

void TurnTimerRing::setClock(std::function<qint64()> nowMs)
{
    if (nowMs)
        m_now = std::move(nowMs);
    update();
}

qreal TurnTimerRing::fraction() const
{
    // Guards the division below; a turn without a length counts as run out.
    if (m_timing.durationMs <= 0)
        return 0;
    // A paused turn uses its frozen remainder and ignores the clock. With 7500 ms left of 30000
    // the result is 0.25, which paintEvent already draws in red.
    const qint64 left = m_timing.paused ? m_timing.pausedRemainingMs : m_timing.endsAt - m_now();
    return std::clamp(qreal(left) / qreal(m_timing.durationMs), 0.0, 1.0);
}

void TurnTimerRing::sync()
{
    const bool run = m_timing.active && !m_timing.paused && isVisible();
    if (run && m_pulseAnimation.state() != QAbstractAnimation::Running)
        m_pulseAnimation.start();
    else if (!run)
        m_pulseAnimation.stop();
}

void TurnTimerRing::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    sync();
}

void TurnTimerRing::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    sync();
}

void TurnTimerRing::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    centreChild();
}

void TurnTimerRing::centreChild()
{
    if (!m_child)
        return;
    // A child without a valid size hint keeps its present size.
    const QSize s = m_child->sizeHint().isValid() ? m_child->sizeHint() : m_child->size();
    m_child->setGeometry(QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s));
}

void TurnTimerRing::paintEvent(QPaintEvent*)
{
    if (!m_timing.active)
        return;
    const qreal f = fraction();
    if (f <= 0)
        return;
    const qreal pi = std::numbers::pi;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = QColor::fromRgba(f > 0.25 ? palette::paleGold : palette::red);
    // The inset of 1.6 leaves room for half of the 3 px pen, so the stroke is not cut off at the
    // widget's edge.
    const QRectF ring = QRectF(rect()).adjusted(1.6, 1.6, -1.6, -1.6);
    p.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // From the top, clockwise (Qt's angles run anticlockwise, in 1/16 degree).
    p.drawArc(ring, 90 * 16, -qRound(360.0 * 16 * f));
    if (f <= 0.02)
        return;
    // Angle of the arc's end in radians, with y pointing down: f = 0.5 gives pi / 2, the bottom of
    // the ring.
    const qreal end = -pi / 2 + 2 * pi * f;
    const QPointF c = ring.center();
    const qreal radius = ring.width() / 2;
    const QPointF tip = c + QPointF(std::cos(end), std::sin(end)) * radius;
    p.setPen(Qt::NoPen);
    for (int k = 0; k < 4; ++k) {
        // The four sparks run a quarter of a cycle apart. Over its cycle each moves from 2 to 10
        // px off the tip while it shrinks from radius 3.6 to 0.6 and fades out, so the jump back
        // to phase 0 starts from an invisible dot.
        const qreal phase = std::fmod(k / 4.0 + m_pulse, 1.0);
        const qreal dir = end + (k - 1.5) * 0.4;
        const QPointF at = tip + QPointF(std::cos(dir), std::sin(dir)) * (2 + 8 * phase);
        QColor dot = colour;
        dot.setAlphaF(float(0.85 * (1 - phase)));
        p.setBrush(dot);
        const qreal r = 0.6 + 3 * (1 - phase);
        p.drawEllipse(at, r, r);
    }
}

}  // namespace kv::games
