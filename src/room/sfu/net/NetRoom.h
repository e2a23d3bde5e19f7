#pragma once

#include "room/sfu/ReconnectingRoom.h"
#include "room/sfu/media/MediaSetup.h"
#include "room/sfu/net/IncomingStreams.h"

#include <QPointer>
#include <QSet>

#include <QElapsedTimer>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <optional>
#include <vector>

class QWebSocket;

namespace kv::room::sfu {

class Completion;
class NetPublication;
class NetTrack;
class RemoteParticipant;
struct SignalFrame;

namespace media {
class MediaSession;
class SystemMediaDevices;
}

// A room on a real signal server: one WebSocket to the SFU URL with the token in its
// query, JSON frames (SignalFrame), pings to notice a dead connection. When the server's
// join names a media server, voice and camera go through it (media::MediaSession): my
// microphone and camera publish there, and the others' tracks, announced with their feeds on
// the signal connection, are subscribed there.
class NetRoom final : public ReconnectingRoom {
    Q_OBJECT
public:
    explicit NetRoom(RoomOptions options = {}, QObject* parent = nullptr);
    ~NetRoom() override;

    // Before connect: where the media comes from and goes to.
    void setMediaSetup(media::MediaSetup setup) { m_setup = std::move(setup); }
    [[nodiscard]] const media::MediaSetup& mediaSetup() const { return m_setup; }
    // The chosen audio input and output become this room's microphone and playout, now and
    // whenever they change.
    void followDevices(media::SystemMediaDevices* devices);
    // The media of the current join, none without a media server; for meters and tests.
    [[nodiscard]] media::MediaSession* mediaSession() const;
    [[nodiscard]] bool hasMedia() const;

    // What the participants, publications and tracks ask of the media.
    QCoro::Task<> setMicrophone(bool on, AudioCaptureOptions options);
    [[nodiscard]] bool microphoneEnabled() const;
    QCoro::Task<Publication*> publishCamera(NetTrack* track, VideoPublishOptions options);
    QCoro::Task<> stopCamera(QString sid);
    void restartCamera(const CameraCaptureOptions& options);
    QCoro::Task<> setSubscription(NetPublication* publication, bool subscribed);
    void setFeedVolume(qint64 feed, double volume);

    // What the local participant sends.
    QCoro::Task<> sendData(QByteArray payload, bool reliable, QStringList destinations);
    QCoro::Task<> sendStream(QByteArray data, ByteStreamOptions options);

    // The socket's URL: the SFU URL (ws, wss, or http, https taken as ws, wss) with "/rtc"
    // added to its path and the token in the query; none for any other URL.
    [[nodiscard]] static std::optional<QUrl> signalUrl(const QUrl& sfuUrl, const QString& token, bool reconnect);

protected:
    [[nodiscard]] std::optional<QString> checkUrl(const QUrl& url) const override;
    void openTransport(bool rejoin) override;
    void closeTransport(bool sayGoodbye) override;
    [[nodiscard]] LocalParticipant* makeLocalParticipant(const ParticipantInfo& me) override;
    void connectionReset(const QString& why) override;

private:
    void onSocketText(const QString& message);
    void onSocketClosed();
    void onBytesWritten();
    void onPingTick();
    void handleFrame(SignalFrame& frame);
    void handleTrackFrame(const SignalFrame& frame);

    void startMedia(const MediaServerInfo& info, const QString& identity);
    void stopMedia();
    // My camera on a new media session (after a reconnection).
    QCoro::Task<> republishCamera();
    // The joined media session; SfuError when there is none or it failed.
    QCoro::Task<QPointer<media::MediaSession>> readyMedia(QString what);
    void sendSignal(const QByteArray& frame);
    // The camera a capture option names (a listed device), else the setup's.
    [[nodiscard]] media::CaptureSource cameraSource(const CameraCaptureOptions& options) const;
    void addRemoteTrack(RemoteParticipant* participant, const TrackInfo& info, bool announce);
    void attachTrack(NetPublication* publication);
    void detachTrack(NetPublication* publication);
    void detachTracks(RemoteParticipant* participant);
    [[nodiscard]] NetPublication* remotePublication(qint64 feed, TrackKind kind) const;
    void onMediaTrack(qint64 feed, const QString& kind);
    void onMediaSpeakers(const QList<qint64>& feeds);

    QWebSocket* m_socket = nullptr;
    quint64 m_epoch = 0;
    QString m_socketError;
    std::optional<DisconnectReason> m_leaveReason;
    std::vector<std::shared_ptr<Completion>> m_writers;
    QTimer m_pingTimer;
    QElapsedTimer m_lastPong;
    IncomingStreams m_streams;

    media::MediaSetup m_setup;
    QPointer<media::SystemMediaDevices> m_devices;
    QPointer<media::MediaSession> m_media;
    std::shared_ptr<Completion> m_mediaJoined;
    // Streams taken once on this media session ("feed/mid"): later only paused and resumed.
    QSet<QString> m_taken;
    // Remote pads that appeared on this media session ("feed/kind").
    QSet<QString> m_padsSeen;
    std::shared_ptr<Completion> m_micTurn;
    bool m_micAnnounced = false;
    QPointer<Publication> m_micPublication;
    QPointer<Publication> m_cameraPublication;
    VideoPublishOptions m_cameraLimits;
    bool m_micWanted = false;
    AudioCaptureOptions m_micOptions;
};

}  // namespace kv::room::sfu
