/*
 * Carries this client's own actions into an in-memory room: data packets, byte streams, and the
 * microphone and camera tracks. Calls that need the room pass through room(), which throws unless
 * the room is joined and its hub still exists; they then update the local publications and tell
 * the hub. Creating a camera track skips that check, publishing it does not. The coroutines finish
 * without suspending, and their errors reach the caller when it awaits the task.
 */
#include "room/sfu/memory/MemoryLocalParticipant.h"

#include "room/sfu/Publication.h"
#include "room/sfu/SfuError.h"
#include "room/sfu/memory/MemoryHub.h"
#include "room/sfu/memory/MemoryRoom.h"
#include "room/sfu/memory/MemoryTrack.h"

#include <QUuid>

#include <utility>

namespace kv::room::sfu {

namespace {
// "TR_" plus the first 12 of 32 hex digits, 15 characters in all. Publications are looked up by
// this sid, so it has to be distinct.
QString newSid() { return QStringLiteral("TR_") + QUuid::createUuid().toString(QUuid::Id128).left(12); }
}  // namespace

MemoryLocalParticipant::MemoryLocalParticipant(MemoryRoom& room, const ParticipantInfo& info)
    : LocalParticipant(info.identity, info.name, info.metadata), m_room(&room)
{
}

MemoryLocalParticipant::~MemoryLocalParticipant() = default;

MemoryRoom& MemoryLocalParticipant::room(const QString& operation) const
{
    // Both weak pointers turn null when their object is destroyed, so they are tested before the
    // room is dereferenced. Callers then use r.hub() unchecked, which holds only while they do not
    // suspend in between.
    if (!m_room || !m_room->hub())
        throw SfuError(operation + QStringLiteral(": the room is gone"));
    m_room->requireJoined(operation);
    return *m_room;
}

QCoro::Task<> MemoryLocalParticipant::publishData(QByteArray data, bool, QStringList destinationIdentities)
{
    MemoryRoom& r = room(QStringLiteral("publishData"));
    if (data.size() > limits::maxPacketBytes)
        throw SfuError(QStringLiteral("publishData: a packet of %1 bytes is larger than %2")
                           .arg(data.size())
                           .arg(limits::maxPacketBytes));
    r.hub()->publishData(r, data, destinationIdentities);
    co_return;
}

QCoro::Task<> MemoryLocalParticipant::sendByteStream(QByteArray data, ByteStreamOptions options)
{
    MemoryRoom& r = room(QStringLiteral("sendByteStream"));
    if (data.size() > limits::maxStreamBytes)
        throw SfuError(QStringLiteral("sendByteStream: %1 bytes is more than %2")
                           .arg(data.size())
                           .arg(limits::maxStreamBytes));
    ByteStreamInfo info;
    info.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    info.topic = options.topic;
    info.name = options.name;
    info.mimeType = options.mimeType;
    info.attributes = options.attributes;
    info.totalSize = data.size();
    r.hub()->publishStream(r, info, data, options.destinationIdentities);
    co_return;
}

QCoro::Task<> MemoryLocalParticipant::setMicrophoneEnabled(bool enabled, AudioCaptureOptions options)
{
    MemoryRoom& r = room(QStringLiteral("microphone"));
    m_micOptions = options;
    Publication* pub = publication(TrackSource::microphone);
    // The first switch-on publishes a track; switching off before that only stores the options.
    // Later switches flip the mute flag: enabled = true on a muted publication (isMuted() ==
    // enabled) unmutes it, and repeating the current state tells the hub nothing.
    if (enabled && !pub) {
        const Publication::Info info{newSid(), QStringLiteral("microphone"), TrackKind::audio, TrackSource::microphone,
                                     false};
        pub = new Publication(info, identity(), false);
        pub->setTrack(new MemoryTrack(info.sid, info.kind, info.source, false, pub));
        addPublication(pub);
        r.hub()->publishTrack(r, info);
    } else if (pub && pub->isMuted() == enabled) {
        pub->setMuted(!enabled);
        r.hub()->setTrackMuted(r, pub->sid(), !enabled);
    }
    co_return;
}

bool MemoryLocalParticipant::isMicrophoneEnabled() const
{
    const Publication* pub = publication(TrackSource::microphone);
    return pub && !pub->isMuted();
}

QCoro::Task<Track*> MemoryLocalParticipant::createCameraTrack(CameraCaptureOptions options)
{
    // Counted before the failure test, so failed captures count too: after failCameraCaptures(2)
    // on a new participant, captures 1 and 2 throw and the third returns a track.
    ++m_captures;
    if (m_failCaptures > 0) {
        --m_failCaptures;
        throw SfuError(QStringLiteral("camera: capture %1 failed").arg(m_captures));
    }
    auto* track = new MemoryTrack(newSid(), TrackKind::video, TrackSource::camera, false, this);
    track->setCaptureOptions(options);
    m_cameraTracks.append(track);
    co_return track;
}

QList<Track*> MemoryLocalParticipant::cameraTracks() const
{
    QList<Track*> out;
    for (const auto& t : m_cameraTracks)
        if (t)
            out.append(t.data());
    return out;
}

QCoro::Task<Publication*> MemoryLocalParticipant::publishVideoTrack(Track* track, VideoPublishOptions options)
{
    MemoryRoom& r = room(QStringLiteral("camera publish"));
    // Reading the switch also clears it, and the room check comes first, so a call made while not
    // joined does not use it up.
    if (std::exchange(m_failPublish, false))
        throw SfuError(QStringLiteral("camera publish: refused"));
    auto* own = qobject_cast<MemoryTrack*>(track);
    // createCameraTrack makes its tracks children of this participant, which is what the parent
    // test relies on. A null track fails the cast and is refused here as well.
    if (!own || own->parent() != this || own->kind() != TrackKind::video || own->isStopped())
        throw SfuError(QStringLiteral("camera publish: not a live camera track of this participant"));
    if (publication(own->sid()))
        throw SfuError(QStringLiteral("camera publish: the track is already published"));
    m_videoOptions = options;
    const Publication::Info info{own->sid(), QStringLiteral("camera"), TrackKind::video, TrackSource::camera, false};
    auto* pub = new Publication(info, identity(), false);
    pub->setTrack(own);
    addPublication(pub);
    r.hub()->publishTrack(r, info);
    co_return pub;
}

QCoro::Task<> MemoryLocalParticipant::unpublishTrack(QString trackSid)
{
    MemoryRoom& r = room(QStringLiteral("unpublish"));
    // Taken out first, so an unknown sid throws before the hub hears of it. The later deletion
    // keeps the pointer valid for code still on the stack.
    Publication* pub = takePublication(trackSid);
    if (!pub)
        throw SfuError(QStringLiteral("unpublish: no published track ") + trackSid);
    r.hub()->unpublishTrack(r, trackSid);
    pub->deleteLater();
    co_return;
}

}  // namespace kv::room::sfu
