#pragma once

#include "room/sfu/LocalParticipant.h"

#include <QPointer>

namespace kv::room::sfu {

class MemoryRoom;

// This client in an in-memory room. Its microphone and camera publish stand-in tracks.
class MemoryLocalParticipant final : public LocalParticipant {
    Q_OBJECT
public:
    MemoryLocalParticipant(MemoryRoom& room, const ParticipantInfo& info);
    ~MemoryLocalParticipant() override;

    QCoro::Task<> publishData(QByteArray data, bool reliable, QStringList destinationIdentities = {}) override;
    QCoro::Task<> sendByteStream(QByteArray data, ByteStreamOptions options) override;
    QCoro::Task<> setMicrophoneEnabled(bool enabled, AudioCaptureOptions options = {}) override;
    [[nodiscard]] bool isMicrophoneEnabled() const override;
    QCoro::Task<Track*> createCameraTrack(CameraCaptureOptions options) override;
    QCoro::Task<Publication*> publishVideoTrack(Track* track, VideoPublishOptions options) override;
    QCoro::Task<> unpublishTrack(QString trackSid) override;

    // The options of the last microphone switch.
    [[nodiscard]] const AudioCaptureOptions& microphoneOptions() const { return m_micOptions; }
    [[nodiscard]] const VideoPublishOptions& videoOptions() const { return m_videoOptions; }
    // Test switches: the next count camera captures fail, and the next publish.
    void failCameraCaptures(int count) { m_failCaptures = count; }
    void failNextVideoPublish(bool fail = true) { m_failPublish = fail; }
    [[nodiscard]] int cameraCaptures() const { return m_captures; }
    // The camera tracks made so far, in order (they stay until this participant goes).
    [[nodiscard]] QList<Track*> cameraTracks() const;

private:
    MemoryRoom& room(const QString& operation) const;

    QPointer<MemoryRoom> m_room;
    AudioCaptureOptions m_micOptions;
    VideoPublishOptions m_videoOptions;
    int m_failCaptures = 0;
    bool m_failPublish = false;
    int m_captures = 0;
    QList<QPointer<Track>> m_cameraTracks;
};

}  // namespace kv::room::sfu
