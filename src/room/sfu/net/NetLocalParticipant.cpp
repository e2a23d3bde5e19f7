/*
 * Passes the local member's requests on to its room, which holds the connection and the media
 * session. Each coroutine copies the guarded room pointer first and throws when the room is gone.
 * A camera takes two steps: createCameraTrack() builds a track that is not yet sent, and
 * publishVideoTrack() starts and announces it.
 */
#include "room/sfu/net/NetLocalParticipant.h"

#include "room/sfu/SfuError.h"
#include "room/sfu/net/NetRoom.h"
#include "room/sfu/net/NetTrack.h"

#include <QUuid>

namespace kv::room::sfu {

NetLocalParticipant::NetLocalParticipant(NetRoom& room, QString identity, QString name, QString metadata)
    : LocalParticipant(std::move(identity), std::move(name), std::move(metadata)), m_room(&room)
{
}

NetLocalParticipant::~NetLocalParticipant() = default;

QCoro::Task<> NetLocalParticipant::publishData(QByteArray data, bool reliable, QStringList destinationIdentities)
{
    const QPointer<NetRoom> room = m_room;
    if (!room)
        throw SfuError(QStringLiteral("publishData: the room is gone"));
    co_await room->sendData(std::move(data), reliable, std::move(destinationIdentities));
}

QCoro::Task<> NetLocalParticipant::sendByteStream(QByteArray data, ByteStreamOptions options)
{
    const QPointer<NetRoom> room = m_room;
    if (!room)
        throw SfuError(QStringLiteral("sendByteStream: the room is gone"));
    co_await room->sendStream(std::move(data), std::move(options));
}

QCoro::Task<> NetLocalParticipant::setMicrophoneEnabled(bool enabled, AudioCaptureOptions options)
{
    const QPointer<NetRoom> room = m_room;
    if (!room)
        throw SfuError(QStringLiteral("setMicrophoneEnabled: the room is gone"));
    co_await room->setMicrophone(enabled, std::move(options));
}

// A room that is gone counts as a microphone that is off, not as an error.
bool NetLocalParticipant::isMicrophoneEnabled() const
{
    return m_room && m_room->microphoneEnabled();
}

QCoro::Task<Track*> NetLocalParticipant::createCameraTrack(CameraCaptureOptions options)
{
    const QPointer<NetRoom> room = m_room;
    if (!room)
        throw SfuError(QStringLiteral("createCameraTrack: the room is gone"));
    if (!room->hasMedia())
        throw SfuError(QStringLiteral("camera: this room has no media server"));
    // The sid is made here, not by the server: the prefix and the first 12 of the 32 hex digits of
    // a random UUID, such as "TR_CAM_3f2a9c01b7de". The publication takes the same sid, so it is
    // also what unpublishTrack() expects.
    const QString sid = QStringLiteral("TR_CAM_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    auto* track = new NetTrack(sid, TrackKind::video, TrackSource::camera, false, *room);
    // With the participant as parent, a track that is never published is still deleted with it.
    track->setParent(this);
    // The options are only stored; capture starts when the room publishes the track and reads
    // them.
    track->captureOptions = std::move(options);
    co_return track;
}

QCoro::Task<Publication*> NetLocalParticipant::publishVideoTrack(Track* track, VideoPublishOptions options)
{
    const QPointer<NetRoom> room = m_room;
    // The cast gives null for a null track and for another kind of Track, and the check below
    // turns both into an error.
    auto* camera = qobject_cast<NetTrack*>(track);
    if (!room)
        throw SfuError(QStringLiteral("publishVideoTrack: the room is gone"));
    if (!room->hasMedia())
        throw SfuError(QStringLiteral("camera publish: this room has no media server"));
    if (!camera || camera->isRemote() || camera->kind() != TrackKind::video)
        throw SfuError(QStringLiteral("publishVideoTrack: not a camera track of this room"));
    Publication* publication = co_await room->publishCamera(camera, options);
    co_return publication;
}

QCoro::Task<> NetLocalParticipant::unpublishTrack(QString trackSid)
{
    const QPointer<NetRoom> room = m_room;
    if (!room)
        throw SfuError(QStringLiteral("unpublishTrack: the room is gone"));
    // A sid that is not the published camera's changes nothing and raises no error.
    co_await room->stopCamera(trackSid);
}

}  // namespace kv::room::sfu
