/*
 * Runs one animation over the parent's area: each tick stores the progress and asks for a repaint,
 * which hands that progress to the subclass's paintAt.
 */
#include "games/war_drums/WarDrumsOverlay.h"

#include <QPainter>

namespace kv::games {

WarDrumsOverlay::WarDrumsOverlay(std::chrono::milliseconds duration, QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (parent)
        setGeometry(parent->rect());
    m_animation.setDuration(int(duration.count()));
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_progress = v.toReal();
        update();
    });
    connect(&m_animation, &QVariantAnimation::finished, this, [this] {
        hide();
        // Hidden first, so a slot on done finds the overlay gone from view; deletion is deferred
        // because this runs inside a signal of its own member.
        Q_EMIT done();
        deleteLater();
    });
    show();
    raise();
    // update() only schedules a paint, so the pure virtual paintAt is not reached while the
    // subclass is still being constructed.
    m_animation.start();
}

WarDrumsOverlay::~WarDrumsOverlay() { m_animation.stop(); }

void WarDrumsOverlay::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    paintAt(p, m_progress);
}

}  // namespace kv::games
