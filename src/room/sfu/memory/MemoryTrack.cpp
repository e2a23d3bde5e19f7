/*
 * Holds a track's state in memory. Each change first checks that the track is on the right side,
 * local or remote, then stores the value and completes without suspending. A stop is final: later
 * capture restarts throw.
 */
#include "room/sfu/memory/MemoryTrack.h"

#include "room/sfu/SfuError.h"

namespace kv::room::sfu {

MemoryTrack::~MemoryTrack() = default;

QCoro::Task<> MemoryTrack::setVolume(double volume)
{
    if (!isRemote() || kind() != TrackKind::audio)
        throw SfuError(QStringLiteral("track volume: only a remote audio track has a volume"));
    // A negative volume becomes 0. There is no upper limit, so 1.5 stays 1.5.
    m_volume = volume < 0 ? 0 : volume;
    co_return;
}

QCoro::Task<> MemoryTrack::stop()
{
    if (isRemote())
        throw SfuError(QStringLiteral("track stop: a remote track is not captured here"));
    m_stopped = true;
    co_return;
}

QCoro::Task<> MemoryTrack::restartCapture(CameraCaptureOptions options)
{
    if (isRemote() || m_stopped)
        throw SfuError(QStringLiteral("camera restart: the track is not capturing"));
    m_capture = std::move(options);
    co_return;
}

}  // namespace kv::room::sfu
