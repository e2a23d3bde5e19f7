#pragma once

#include "core/AudioContext.h"
#include "core/AudioSource.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace kv::core {

// One audio stream: plays a URL or bytes, pauses, seeks, and stops at the end of a track
// without looping (the source stays loaded). Failures are std::runtime_error. The real one is
// GstAudioPlayer; tests of the logic above it record calls instead.
class AudioPlayer : public QObject {
    Q_OBJECT
public:
    enum class State { stopped, playing, paused, completed, disposed };
    Q_ENUM(State)

    using QObject::QObject;
    ~AudioPlayer() override = default;

    virtual QCoro::Task<> setAudioContext(AudioContext context) = 0;
    // Loads the source (what played before stops) and completes once it has loaded; paused.
    virtual QCoro::Task<> setSource(AudioSource source) = 0;
    virtual QCoro::Task<> resume() = 0;
    // setSource, then resume.
    virtual QCoro::Task<> play(AudioSource source) = 0;
    virtual QCoro::Task<> pause() = 0;
    // To a position in milliseconds from the start; applied once the source has loaded.
    virtual QCoro::Task<> seek(qint64 positionMs) = 0;
    // The loaded source's playing time; none before it loaded or when the stream does not tell.
    [[nodiscard]] virtual std::optional<qint64> durationMs() const = 0;
    [[nodiscard]] virtual State state() const = 0;
    // Stops and lets go of the stream; nothing plays or is reported after it.
    virtual QCoro::Task<> dispose() = 0;

Q_SIGNALS:
    void stateChanged(kv::core::AudioPlayer::State state);
    // The track played to its end.
    void completed();
    void durationChanged(qint64 durationMs);
};

using AudioPlayerFactory = std::function<std::unique_ptr<AudioPlayer>()>;

}  // namespace kv::core
