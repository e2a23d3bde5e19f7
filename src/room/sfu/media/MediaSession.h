#pragma once

#include "room/sfu/media/AudioCaptureOptions.h"
#include "room/sfu/media/CameraCaptureOptions.h"
#include "room/sfu/media/CaptureSource.h"
#include "room/sfu/media/JanusEvent.h"
#include "room/sfu/media/PlayoutSink.h"
#include "room/sfu/media/SpeakingDetector.h"

#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <memory>

namespace kv::room::sfu::media {

class JanusClient;
class WebRtcPeer;

// One member's media in one room: a Janus session with a publisher handle (my microphone and
// camera) and a subscriber handle (the other members' feeds), each on its own webrtcbin.
// Feeds are Janus publisher ids; the signal connection says which feed belongs to whom.
class MediaSession final : public QObject {
    Q_OBJECT
public:
    struct Config {
        QUrl janusUrl;
        qint64 room = 0;
        QString pin;
        QString display;
        // The publisher id to join with (the signal server's choice); 0: Janus picks one.
        qint64 feed = 0;
        PlayoutSink playout = PlayoutSink::systemDefault();
        int latencyMs = 30;
        // With a silent playout: report what the sink renders (playoutPeak), for delay measurements.
        bool measurePlayout = false;
    };

    explicit MediaSession(Config config, QObject* parent = nullptr);
    ~MediaSession() override;

    // Connects to Janus and joins the room as a publisher without media yet.
    QCoro::Task<> join();
    [[nodiscard]] qint64 feedId() const { return m_feed; }
    [[nodiscard]] JanusClient& janus() { return *m_janus; }

    // On: publishes the microphone the first time, unmutes it later. Off: mutes it.
    QCoro::Task<> setMicrophoneEnabled(bool on, AudioCaptureOptions options,
                                       CaptureSource source = CaptureSource::systemDefault());
    [[nodiscard]] bool isMicrophoneEnabled() const;
    void restartMicrophone(const CaptureSource& source);
    void setPlayout(const PlayoutSink& sink);

    QCoro::Task<> startCamera(CaptureSource source, CameraCaptureOptions options);
    QCoro::Task<> stopCamera();
    void restartCamera(const CaptureSource& source);
    [[nodiscard]] bool isCameraPublished() const;
    [[nodiscard]] QString audioMid() const;
    [[nodiscard]] QString videoMid() const;

    // Takes every stream the feed publishes now; subscribeStream takes one it added later.
    QCoro::Task<> subscribe(qint64 feed);
    QCoro::Task<> subscribeStream(qint64 feed, QString feedMid);
    // Pauses or resumes the feed's streams (a local mute stops reception, not only playback).
    QCoro::Task<> setSubscribed(qint64 feed, bool on);
    // The same for one stream of the feed (its mid in the feed).
    QCoro::Task<> setStreamSubscribed(qint64 feed, QString feedMid, bool on);
    void setFeedVolume(qint64 feed, double volume);
    [[nodiscard]] QList<qint64> activeSpeakers() const;

    // Leaves the room and ends the Janus session; the feeds are freed on the server.
    QCoro::Task<> leave();

Q_SIGNALS:
    void feedLevel(qint64 feed, double decodedDb, double outputDb);
    void localLevel(double db);
    void speakingChanged(qint64 feed, bool speaking);
    void activeSpeakersChanged(const QList<qint64>& feeds);
    void remoteTrack(qint64 feed, const QString& kind);
    void videoFrame(qint64 feed, const QImage& frame);
    void feedLeft(qint64 feed);
    void failed(const QString& why);
    void subscriberIdle();
    void playoutPeak(double db, qint64 monotonicUs);

private:
    struct SubStream {
        qint64 feed = 0;
        QString feedMid;
        QString type;
    };
    QCoro::Task<> publishOffer();
    QCoro::Task<> ensureSubscriber();
    QCoro::Task<> answerSubscriberOffer(JanusEvent event);
    QCoro::Task<> subscribeStreams(QJsonArray streams);
    void readSubStreams(const QJsonObject& data);
    // Local candidates wait until the description they belong to went to Janus.
    struct Link {
        qint64 handle = 0;
        bool described = false;
        bool complete = false;
        QList<QPair<int, QString>> queued;
    };
    void wirePeer(WebRtcPeer* peer, Link* link);
    void flush(Link* link);
    void onSpeaking(qint64 feed, double db, qint64 us);
    void onPluginEvent(qint64 handle, const JanusEvent& event);

    Config m_config;
    std::unique_ptr<JanusClient> m_janus;
    std::unique_ptr<WebRtcPeer> m_sender;
    std::unique_ptr<WebRtcPeer> m_receiver;
    QString m_probeName;
    Link m_pub;
    Link m_sub;
    qint64 m_feed = 0;
    qint64 m_privateId = 0;
    bool m_published = false;
    bool m_pubUp = false;
    bool m_subBusy = false;
    bool m_cameraOn = false;
    QHash<QString, SubStream> m_subStreams;  // subscriber mid -> feed stream
    QHash<QString, QString> m_pads;          // subscriber mid -> kind, once its pad came
    QHash<qint64, SpeakingDetector> m_speaking;
    QList<qint64> m_active;
    // A feed whose packets stopped (paused, gone) gives no levels at all: it counts as silent.
    QTimer m_staleTimer;
    QHash<qint64, qint64> m_lastLevelUs;
};

}  // namespace kv::room::sfu::media
