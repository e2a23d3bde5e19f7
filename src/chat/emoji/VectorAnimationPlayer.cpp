/*
 * Painting and the timer drive each other: a paint starts the timer, a tick moves one frame on and
 * asks for a repaint. The constructor only sets the interval, so nothing ticks before the first
 * paint. Once the timer stops off screen, the frame number is kept and the next paint resumes from
 * it.
 */
#include "chat/emoji/VectorAnimationPlayer.h"

#include "chat/emoji/VectorAnimation.h"

#include <QPainter>

#include <cmath>

namespace kv::chat {

VectorAnimationPlayer::VectorAnimationPlayer(const QString& path, QWidget* parent)
    : QWidget(parent), m_animation(VectorAnimation::load(path))
{
    // Clicks pass through to the widget beneath, which can then handle the tap.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    if (!m_animation) {
        setFixedSize(0, 0);
        return;
    }
    // Rounded to whole milliseconds: 60 frames a second give 17 ms.
    m_timer.setInterval(int(std::lround(1000.0 / m_animation->frameRate())));
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (!onScreen()) {
            m_timer.stop();
            return;
        }
        if (!step())
            m_timer.stop();
    });
}

VectorAnimationPlayer::~VectorAnimationPlayer() = default;

int VectorAnimationPlayer::frameCount() const { return m_animation ? m_animation->frameCount() : 0; }

bool VectorAnimationPlayer::step()
{
    // With 3 frames, the calls move to 1 and 2 and then return false, leaving the last frame
    // shown.
    if (!m_animation || m_frame + 1 >= m_animation->frameCount())
        return false;
    ++m_frame;
    update();
    return true;
}

bool VectorAnimationPlayer::onScreen() const { return isVisible() && !visibleRegion().isEmpty(); }

void VectorAnimationPlayer::hideEvent(QHideEvent* event)
{
    m_timer.stop();
    QWidget::hideEvent(event);
}

void VectorAnimationPlayer::paintEvent(QPaintEvent*)
{
    if (!m_animation || width() <= 0 || height() <= 0)
        return;
    const qreal dpr = devicePixelRatioF();
    // Rendered in device pixels to stay sharp: a width of 80 at a ratio of 1.5 asks for 120
    // pixels, and the ratio set on the image draws it 80 wide again.
    const QSize pixels(int(std::ceil(width() * dpr)), int(std::ceil(height() * dpr)));
    QImage img = m_animation->frame(m_frame, pixels);
    img.setDevicePixelRatio(dpr);
    QPainter p(this);
    p.drawImage(QPointF(0, 0), img);
    if (!m_timer.isActive() && m_frame + 1 < m_animation->frameCount())
        m_timer.start();
}

}  // namespace kv::chat
