/*
 * Shows a one-shot particle animation and reports its end through a callback. The first show event
 * starts the animation; each new progress value is stored in m_p and triggers a repaint, and
 * paintEvent derives every particle's place, angle and opacity from that one number.
 */
#include "games/animations/ParticleBurst.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kv::games {

ParticleBurst::ParticleBurst(int count, std::function<void()> onDone, QWidget* parent)
    : QWidget(parent), m_onDone(std::move(onDone))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(kSide, kSide);
    for (int j = 0; j < std::max(0, count); ++j)
        m_particles.append(BurstParticle::of(j, count));
    m_animation.setDuration(kDurationMs);
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        const qreal p = v.toReal();
        if (p == m_p)
            return;
        m_p = p;
        update();
    });
    connect(&m_animation, &QAbstractAnimation::finished, this, [this] {
        // The callback is moved out before it runs, so it is called at most once even if the
        // animation is started again and finishes a second time.
        if (auto done = std::exchange(m_onDone, nullptr))
            done();
    });
}

ParticleBurst::~ParticleBurst()
{
    // Callback and connections go first, so stopping the animation cannot run either lambda on a
    // widget being destroyed.
    m_onDone = nullptr;
    m_animation.disconnect(this);
    m_animation.stop();
}

qreal ParticleBurst::alphaAt(qreal p)
{
    // Opaque up to 0.6, then linear to zero: p = 0.8 gives 1 - 0.2 / 0.4 = 0.5.
    return p <= 0.6 ? 1.0 : std::clamp<qreal>(1 - (p - 0.6) / 0.4, 0, 1);
}

void ParticleBurst::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_started) {
        m_started = true;
        m_animation.start();
    }
}

void ParticleBurst::paintEvent(QPaintEvent*)
{
    if (m_particles.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setOpacity(alphaAt(m_p));
    const QPointF centre(width() / 2.0, height() / 2.0);
    for (const BurstParticle& b : m_particles) {
        p.save();
        p.translate(centre + b.offsetAt(m_p));
        p.rotate(b.rotationAt(m_p) * 180 / std::numbers::pi);
        p.setBrush(b.color);
        p.drawRect(QRectF(-b.size / 2, -0.3 * b.size, b.size, 0.6 * b.size));
        p.restore();
    }
}

}  // namespace kv::games
