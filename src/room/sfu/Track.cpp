/*
 * Keeps a track's fixed properties and gives its media operations a default that throws SfuError.
 */
#include "room/sfu/Track.h"

#include "room/sfu/SfuError.h"

namespace kv::room::sfu {

Track::Track(QString sid, TrackKind kind, TrackSource source, bool remote, QObject* parent)
    : QObject(parent), m_sid(std::move(sid)), m_kind(kind), m_source(source), m_remote(remote)
{
}

Track::~Track() = default;

QCoro::Task<> Track::setVolume(double)
{
    throw mediaNotAvailable(QStringLiteral("track volume"));
    // Never reached, but it makes the function a coroutine: the error is stored in the task and
    // thrown where that is awaited.
    co_return;
}

QCoro::Task<> Track::stop()
{
    throw mediaNotAvailable(QStringLiteral("track stop"));
    co_return;
}

QCoro::Task<> Track::restartCapture(CameraCaptureOptions)
{
    throw mediaNotAvailable(QStringLiteral("camera restart"));
    co_return;
}

}  // namespace kv::room::sfu
