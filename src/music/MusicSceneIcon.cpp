/*
 * Draws the animated music scene as a widget: showing it runs the clock, hiding it pauses the
 * clock, and each tick asks for a repaint only when the time has moved.
 */
#include "music/MusicSceneIcon.h"

#include "music/MusicScenePainter.h"

#include <QPainter>

namespace kv::music {

MusicSceneIcon::MusicSceneIcon(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("musicSceneIcon"));
    setFixedSize(kSide, kSide);
    setAttribute(Qt::WA_TranslucentBackground);
    connect(&m_state, &MusicSceneIconState::ticked, this, [this] {
        if (MusicScenePainter(m_state.t()).shouldRepaint(MusicScenePainter(m_paintedT)))
            update();
    });
}

void MusicSceneIcon::showEvent(QShowEvent* event)
{
    m_state.run();
    QWidget::showEvent(event);
}

void MusicSceneIcon::hideEvent(QHideEvent* event)
{
    m_state.pause();
    QWidget::hideEvent(event);
}

void MusicSceneIcon::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Remembers the time really drawn, which the next tick is compared with.
    m_paintedT = m_state.t();
    MusicScenePainter(m_paintedT).paint(p, size());
}

}  // namespace kv::music
