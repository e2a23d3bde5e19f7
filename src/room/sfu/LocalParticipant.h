#pragma once

#include "room/sfu/Participant.h"
#include "room/sfu/SfuTypes.h"

#include <QByteArray>
#include <QStringList>

#include <qcoro/qcorotask.h>

namespace kv::room::sfu {

class Track;

// This client in the room. Every operation completes once the client has sent or done
// it and fails with SfuError; the media ones fail on an implementation without media.
class LocalParticipant : public Participant {
    Q_OBJECT
public:
    using Participant::Participant;
    ~LocalParticipant() override;

    [[nodiscard]] bool isLocal() const final { return true; }

    // One data packet of at most limits::maxPacketBytes. Reliable packets arrive in order;
    // lossy ones may be dropped under load. No destinations: every other participant.
    virtual QCoro::Task<> publishData(QByteArray data, bool reliable, QStringList destinationIdentities = {}) = 0;
    // The bytes as one byte stream on the options' topic; its total size is data's size.
    virtual QCoro::Task<> sendByteStream(QByteArray data, ByteStreamOptions options) = 0;

    // The microphone: the first switch on publishes it, later ones mute and unmute it.
    virtual QCoro::Task<> setMicrophoneEnabled(bool enabled, AudioCaptureOptions options = {});
    [[nodiscard]] virtual bool isMicrophoneEnabled() const { return false; }

    // The camera: a local track captured with these options (owned by this participant
    // until stopped), published with an encoding limit, unpublished by its sid.
    virtual QCoro::Task<Track*> createCameraTrack(CameraCaptureOptions options);
    virtual QCoro::Task<Publication*> publishVideoTrack(Track* track, VideoPublishOptions options);
    virtual QCoro::Task<> unpublishTrack(QString trackSid);
};

}  // namespace kv::room::sfu
