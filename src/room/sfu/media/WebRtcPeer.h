#pragma once

#include "room/sfu/media/AudioCaptureOptions.h"
#include "room/sfu/media/CameraCaptureOptions.h"
#include "room/sfu/media/CaptureSource.h"
#include "room/sfu/media/PlayoutSink.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <gst/gst.h>

#include <memory>

typedef struct _GstWebRTCSessionDescription GstWebRTCSessionDescription;

namespace kv::room::sfu::media {

class QtRelay;

// One GStreamer webrtcbin with its pipeline: the sending side (microphone to Opus, camera to VP8)
// or the receiving side (decode, a volume per remote voice, levels, the echo probe, video frames).
// GStreamer calls back on its own threads; every signal here is emitted on the Qt thread.
class WebRtcPeer final : public QObject {
    Q_OBJECT
public:
    struct Settings {
        // The receiving jitter buffer; webrtcbin's 200 ms default is far too much for a voice room.
        int latencyMs = 30;
        // Name of the echo probe the playout path carries and the microphone's canceller reads.
        QString echoProbeName;
        PlayoutSink playout = PlayoutSink::silent();
        // The receiving side carries the playout chain (mixer, echo probe, sink).
        bool receives = false;
        // Level messages per second on every voice (speaking detection, meters).
        int levelIntervalMs = 50;
        // Reports the peak of every buffer the silent sink renders (delay measurements).
        bool measurePlayout = false;
    };

    explicit WebRtcPeer(Settings settings, QObject* parent = nullptr);
    ~WebRtcPeer() override;

    // Initialises GStreamer once per process.
    static void ensureGStreamer();

    // Sending. The microphone and the first camera go into the next offer.
    void addMicrophone(const CaptureSource& source, const AudioCaptureOptions& options);
    void setMicrophoneMuted(bool muted);
    void restartMicrophone(const CaptureSource& source);
    [[nodiscard]] bool hasMicrophone() const { return m_micHead != nullptr; }
    [[nodiscard]] bool microphoneMuted() const { return m_micMuted; }
    // True when the camera needs a new offer (its first start); later starts reuse its stream.
    bool startCamera(const CaptureSource& source, const CameraCaptureOptions& options);
    void stopCamera();
    void restartCamera(const CaptureSource& source);
    [[nodiscard]] bool cameraRunning() const { return m_camSrc != nullptr; }
    [[nodiscard]] QString audioMid() const { return m_audioMid; }
    [[nodiscard]] QString videoMid() const { return m_videoMid; }

    QCoro::Task<QString> createOffer();
    QCoro::Task<> applyAnswer(QString sdp);
    // Receiving: takes the remote offer and gives the answer.
    QCoro::Task<QString> answerOffer(QString sdp);

    void setTrackVolume(const QString& mid, double volume);
    // Moves every remote voice to another output.
    void setPlayout(const PlayoutSink& sink);

Q_SIGNALS:
    void localCandidate(int mlineIndex, const QString& candidate);
    void gatheringComplete();
    void remoteTrack(const QString& mid, const QString& kind);
    // Decoded level (before the track's volume) and output level (after it), in dB.
    void remoteLevel(const QString& mid, double decodedDb, double outputDb, qint64 monotonicUs);
    void localLevel(double db, qint64 monotonicUs);
    void videoFrame(const QString& mid, const QImage& frame);
    void failed(const QString& why);
    // With measurePlayout: the peak of a buffer at the moment the sink rendered it.
    void playoutPeak(double db, qint64 monotonicUs);

private:
    struct Shared;
    GstElement* make(const char* factory, const QString& name = {});
    GstElement* makeAudioSource(const CaptureSource& source);
    GstElement* makeVideoSource(const CaptureSource& source);
    GstElement* makeAudioSink(const PlayoutSink& sink);
    void buildPlayout();
    QCoro::Task<GstPromise*> run(const char* action, GstWebRTCSessionDescription* desc, GstStructure* options);
    void addRemoteCandidates(const QString& sdp);
    void readLocalMids(const QString& sdp);
    void onLevel(const QString& name, double rmsDb, qint64 us);

    // Links a remote voice's last element into the playout: straight while it is the only one,
    // through the mixer from the second on.
    static void linkVoice(Shared& shared, GstElement* pipeline, GstElement* volume);
    static void onHandoff(GstElement* sink, GstBuffer* buffer, GstPad* pad, void* ref);
    static void onPadAdded(GstElement* webrtc, GstPad* pad, void* ref);
    static void onIceCandidate(GstElement* webrtc, guint mline, gchar* candidate, void* ref);
    static void onGatheringState(GstElement* webrtc, GParamSpec* pspec, void* ref);
    static GstBusSyncReply onBusMessage(GstBus* bus, GstMessage* message, void* ref);

    Settings m_settings;
    std::shared_ptr<QtRelay> m_relay;
    std::shared_ptr<Shared> m_shared;
    GstElement* m_pipeline = nullptr;
    GstElement* m_webrtc = nullptr;
    GstElement* m_micSrc = nullptr;
    GstElement* m_micHead = nullptr;
    GstElement* m_micMute = nullptr;
    GstElement* m_camSrc = nullptr;
    GstElement* m_camHead = nullptr;
    bool m_micMuted = false;
    QString m_audioMid;
    QString m_videoMid;
    QHash<QString, double> m_trackVolume;  // mid -> volume, as last set
};

}  // namespace kv::room::sfu::media
