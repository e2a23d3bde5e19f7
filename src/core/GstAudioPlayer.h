#pragma once

#include "core/AudioPlayer.h"

#include <QByteArray>
#include <QPointer>
#include <QUrl>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace kv::core {

// The audio player on GStreamer's playbin: an http(s) URL is fetched with Qt's network stack and
// played from memory (the system's souphttpsrc crashes when a loading stream is torn down), a
// file through playbin's own source, bytes through appsrc (seekable, served from memory), decoded as the stream's type tells (mpg123,
// faad, vorbis ...). The output element is injected: the system's output by default, a
// silent sink where there is no sound device. Bus messages are handed to the Qt thread.
class GstAudioPlayer final : public AudioPlayer {
    Q_OBJECT
public:
    struct Options {
        // A GStreamer element name; a sink with a "sync" switch keeps time as keepTime says.
        QByteArray sinkElement = "autoaudiosink";
        // How long a source may take to load before setSource fails.
        std::chrono::milliseconds loadLimit = std::chrono::seconds(20);
        // False: the sink runs as fast as the stream decodes (measuring, never listening).
        bool keepTime = true;
    };

    explicit GstAudioPlayer(QObject* parent = nullptr);
    explicit GstAudioPlayer(Options options, QObject* parent = nullptr);
    ~GstAudioPlayer() override;

    QCoro::Task<> setAudioContext(AudioContext context) override;
    QCoro::Task<> setSource(AudioSource source) override;
    QCoro::Task<> resume() override;
    QCoro::Task<> play(AudioSource source) override;
    QCoro::Task<> pause() override;
    QCoro::Task<> seek(qint64 positionMs) override;
    [[nodiscard]] std::optional<qint64> durationMs() const override;
    [[nodiscard]] State state() const override { return m_state; }
    QCoro::Task<> dispose() override;

    // The position in milliseconds, none before a source has loaded.
    [[nodiscard]] std::optional<qint64> positionMs() const;
    [[nodiscard]] const std::optional<AudioContext>& audioContext() const { return m_context; }

    // The output the environment names in KV_SOUND_SINK (a bare element name, the tests'
    // "fakesink"), else the system's output.
    [[nodiscard]] static QByteArray sinkFromEnvironment();
    [[nodiscard]] static AudioPlayerFactory factory(std::chrono::milliseconds loadLimit = std::chrono::seconds(20));

Q_SIGNALS:
    // One load ended (generation of the setSource that started it).
    void loadEnded(quint64 generation, bool ok, QString error);

private:
    struct Stream;
    void ensureStream();
    void onBus(quint64 generation, int kind, const QString& text);
    void setState(State state);
    void teardown();

    // An http(s) song, fetched whole into memory; at most this much.
    static constexpr qint64 kMaxFetchBytes = 64 * 1024 * 1024;
    QCoro::Task<AudioSource> fetch(QUrl url);

    Options m_options;
    std::unique_ptr<QNetworkAccessManager> m_network;
    QPointer<QNetworkReply> m_fetching;  // aborted when the player goes
    std::shared_ptr<Stream> m_stream;
    std::optional<AudioContext> m_context;
    State m_state = State::stopped;
    quint64 m_generation = 0;
    quint64 m_playIntent = 0;
    bool m_loaded = false;
    std::optional<qint64> m_pendingSeek;
    bool m_disposed = false;
};

}  // namespace kv::core
