/*
 * Passes a track's volume, stop and restart requests to its room, and keeps the last volume and
 * capture options itself. The room is held by a QPointer, so requests check that it still exists.
 */
#include "room/sfu/net/NetTrack.h"

#include "room/sfu/SfuError.h"
#include "room/sfu/net/NetRoom.h"

namespace kv::room::sfu {

NetTrack::NetTrack(QString sid, TrackKind kind, TrackSource source, bool remote, NetRoom& room, qint64 feed)
    : Track(std::move(sid), kind, source, remote), m_room(&room), m_feed(feed)
{
}

NetTrack::~NetTrack() = default;

QCoro::Task<> NetTrack::setVolume(double volume)
{
    if (!isRemote() || kind() != TrackKind::audio)
        throw SfuError(QStringLiteral("setVolume: only a remote audio track has a volume"));
    // The negated comparison also refuses NaN; 0 and 10 both pass.
    if (!(volume >= 0.0) || volume > 10.0)
        throw SfuError(QStringLiteral("setVolume: %1 is not a volume").arg(volume));
    m_volume = volume;
    if (m_room)
        m_room->setFeedVolume(m_feed, volume);
    co_return;
}

QCoro::Task<> NetTrack::stop()
{
    // Without a room or its media, stopping quietly does nothing.
    const QPointer<NetRoom> room = m_room;
    if (isRemote() || !room || !room->hasMedia())
        co_return;
    co_await room->stopCamera(sid());
}

QCoro::Task<> NetTrack::restartCapture(CameraCaptureOptions options)
{
    if (isRemote())
        throw SfuError(QStringLiteral("restartCapture: a remote track"));
    // Stored first, so the options are kept even when the room is gone.
    captureOptions = options;
    if (m_room)
        m_room->restartCamera(options);
    co_return;
}

}  // namespace kv::room::sfu
