#pragma once

#include "cosmetics/effects/EffectPlayer.h"
#include "cosmetics/effects/EffectPlayerListeners.h"
#include "cosmetics/effects/EffectVideoSettings.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

typedef struct _GstElement GstElement;
typedef struct _GstMessage GstMessage;

namespace kv::room::sfu::media {
class QtRelay;
}

namespace kv::cosmetics {

// Plays one local clip or packaged asset through a fixed GStreamer pipeline: qtdemux, then
// h264parse ! avdec_h264 ! videoconvert ! appsink (BGRx frames) and aacparse ! avdec_aac !
// volume ! audio sink. Nothing is autoplugged, so a file can neither fetch a URL nor load
// another plugin. GStreamer's threads only post to this object's thread.
class EffectVideoPlayer final : public QObject, public EffectPlayer {
    Q_OBJECT
public:
    using Settings = EffectVideoSettings;

    explicit EffectVideoPlayer(Settings settings = {}, QObject* parent = nullptr);
    ~EffectVideoPlayer() override;

    static EffectPlayerFactory factory(Settings settings = {});

    QCoro::Task<> open(EffectVideoSource source) override;
    void play() override;
    void setMuted(bool muted) override;
    void setLooping() override;
    [[nodiscard]] std::chrono::milliseconds duration() const override;
    [[nodiscard]] bool isPlaying() const override { return m_playing; }
    [[nodiscard]] bool opened() const override { return m_opened; }
    [[nodiscard]] bool completed() const override { return m_completed; }
    [[nodiscard]] QSizeF videoSize() const override { return m_videoSize; }
    [[nodiscard]] QImage currentFrame() const override { return m_frame; }
    [[nodiscard]] QString lastError() const { return m_error; }

    ListenerId addListener(std::function<void()> listener) override { return m_listeners.add(std::move(listener)); }
    void removeListener(ListenerId id) override { m_listeners.remove(id); }
    void setFrameCallback(std::function<void()> callback) override { m_onFrame = std::move(callback); }
    void dispose() override;

    // ":/" + path for an asset path, or nothing when the path is unsafe ("..", absolute, empty).
    static std::optional<QString> assetResource(const QString& assetPath);

    // GStreamer's side, reached on this object's thread through the relay.
    struct Pipeline;
    void deliverFrame();
    void handleBus(int type, const QString& text);

Q_SIGNALS:
    void openEnded(bool ok, QString error);

private:
    void build(const EffectVideoSource& source);
    void fail(const QString& text);
    void endOpen(bool ok, const QString& error);
    void teardown();

    Settings m_settings;
    std::unique_ptr<Pipeline> m_pipe;
    std::shared_ptr<room::sfu::media::QtRelay> m_relay;
    EffectPlayerListeners m_listeners;
    std::function<void()> m_onFrame;
    QTimer m_openTimer;
    QImage m_frame;
    QSizeF m_videoSize{0, 0};
    QString m_error;
    bool m_opening = false;
    bool m_opened = false;
    bool m_playing = false;
    bool m_completed = false;
    bool m_looping = false;
    bool m_muted = false;
    bool m_disposed = false;
};

}  // namespace kv::cosmetics
