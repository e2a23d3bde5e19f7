/*
 * Wraps an endlessly looping animation as a pausable clock that reports seconds and signals each
 * value change.
 */
#include "music/MusicSceneIconState.h"

namespace kv::music {

MusicSceneIconState::MusicSceneIconState(QObject* parent) : QObject(parent)
{
    m_clock.setStartValue(0.0);
    m_clock.setEndValue(1.0);
    m_clock.setDuration(kCycleMs);
    m_clock.setLoopCount(-1);
    connect(&m_clock, &QVariantAnimation::valueChanged, this, &MusicSceneIconState::ticked);
}

double MusicSceneIconState::t() const
{
    // Milliseconds to seconds: 1500 gives 1.5.
    return m_clock.currentLoopTime() / 1000.0;
}

void MusicSceneIconState::run()
{
    // resume() works only on a paused animation, so a stopped one takes start() and a running one
    // is left alone.
    if (m_clock.state() == QAbstractAnimation::Paused)
        m_clock.resume();
    else if (m_clock.state() == QAbstractAnimation::Stopped)
        m_clock.start();
}

void MusicSceneIconState::pause()
{
    if (m_clock.state() == QAbstractAnimation::Running)
        m_clock.pause();
}

}  // namespace kv::music
