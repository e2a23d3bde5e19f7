/*
 * Counts a turn down on a local animation started by restart. The seconds, the low state and the
 * colour are all computed from the animation's time when asked for, so no separate counter can
 * drift from it.
 */
#include "games/war_drums/WarDrumsTurnBar.h"

#include "games/GamePalette.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kv::games {

WarDrumsTurnBar::WarDrumsTurnBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("turnBar"));
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void WarDrumsTurnBar::restart(int durationMs)
{
    m_durationMs = std::max(0, durationMs);
    m_animation.stop();
    // At least 1 ms, because progress() divides by this duration.
    m_animation.setDuration(std::max(1, m_durationMs));
    // Stopping leaves the time where it was. start() would rewind it, but it is not called for a
    // zero-length turn, so the rewind is done here.
    m_animation.setCurrentTime(0);
    if (m_durationMs > 0)
        m_animation.start();
    update();
}

qreal WarDrumsTurnBar::progress() const
{
    if (m_animation.state() == QAbstractAnimation::Stopped && m_animation.currentTime() == 0)
        return 0;
    return std::clamp(qreal(m_animation.currentTime()) / m_animation.duration(), 0.0, 1.0);
}

// Rounded up, so 0 appears only when the time is used up: 10000 ms at progress 0.31 leaves 6.9 s
// and shows 7.
int WarDrumsTurnBar::secondsLeft() const { return int(std::ceil(m_durationMs * (1 - progress()) / 1000.0)); }

// For a 30 s turn this becomes true with 7.5 s left.
bool WarDrumsTurnBar::isLow() const { return 1 - progress() <= 0.25; }

void WarDrumsTurnBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 9, 9);
    p.fillPath(path, isLow() ? QColor::fromRgba(palette::red) : QColor(255, 255, 255, 40));
    QFont f = font();
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(rect(), Qt::AlignCenter, text());
}

}  // namespace kv::games
