#pragma once

#include "room/sfu/LocalParticipant.h"

#include <QPointer>

namespace kv::room::sfu {

class NetRoom;

// This client in a room on a real signal server. Data and byte streams go over the
// signal connection; the microphone and camera go to the room's media server.
class NetLocalParticipant final : public LocalParticipant {
    Q_OBJECT
public:
    NetLocalParticipant(NetRoom& room, QString identity, QString name, QString metadata);
    ~NetLocalParticipant() override;

    QCoro::Task<> publishData(QByteArray data, bool reliable, QStringList destinationIdentities = {}) override;
    QCoro::Task<> sendByteStream(QByteArray data, ByteStreamOptions options) override;

    QCoro::Task<> setMicrophoneEnabled(bool enabled, AudioCaptureOptions options = {}) override;
    [[nodiscard]] bool isMicrophoneEnabled() const override;
    QCoro::Task<Track*> createCameraTrack(CameraCaptureOptions options) override;
    QCoro::Task<Publication*> publishVideoTrack(Track* track, VideoPublishOptions options) override;
    QCoro::Task<> unpublishTrack(QString trackSid) override;

private:
    QPointer<NetRoom> m_room;
};

}  // namespace kv::room::sfu
