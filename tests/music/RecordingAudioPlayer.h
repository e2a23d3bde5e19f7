/*
 * Lets a test steer playback by hand: calls land in one ordered log, and the flag and counters
 * decide whether a configuration or a play waits, throws or completes. A waiting call goes on when
 * release() emits its signal, and the playing and completed states are reached only when the test
 * reports them.
 */
#pragma once

#include "core/AudioPlayer.h"

#include <QStringList>

#include <qcoro/qcorosignal.h>

#include <stdexcept>

namespace kv::test {

// An audio player that writes down what it is asked ("context", "play <url>", "seek <ms>",
// "pause", "dispose") and answers at once, or fails, or waits until the test releases it.
class RecordingAudioPlayer final : public core::AudioPlayer {
    Q_OBJECT
public:
    QStringList calls;
    int failContexts = 0;   // the next n configurations fail
    bool holdContext = false;
    int holdPlays = 0;      // the next n plays wait for release()
    int failPlays = 0;      // the next n plays fail
    std::optional<qint64> duration;

    QCoro::Task<> setAudioContext(core::AudioContext context) override
    {
        calls << QStringLiteral("context");
        lastContext = context;
        if (holdContext) {
            // Cleared before the wait, so a second configuration made meanwhile is not held.
            holdContext = false;
            co_await qCoro(this, &RecordingAudioPlayer::released);
        }
        if (failContexts > 0) {
            --failContexts;
            throw std::runtime_error("no output");
        }
    }
    QCoro::Task<> setSource(core::AudioSource source) override
    {
        calls << QStringLiteral("source ") + (source.isBytes() ? source.mimeType : source.url.toString());
        co_return;
    }
    QCoro::Task<> resume() override
    {
        calls << QStringLiteral("resume");
        co_return;
    }
    QCoro::Task<> play(core::AudioSource source) override
    {
        calls << QStringLiteral("play ") + source.url.toString();
        if (holdPlays > 0) {
            --holdPlays;
            co_await qCoro(this, &RecordingAudioPlayer::released);
        }
        // Failures are counted after the wait. With holdPlays 1 and failPlays 1, a second play
        // made during the wait takes the failure, and the held one then succeeds.
        if (failPlays > 0) {
            --failPlays;
            throw std::runtime_error("stream refused");
        }
        m_state = State::paused;
    }
    QCoro::Task<> pause() override
    {
        calls << QStringLiteral("pause");
        co_return;
    }
    QCoro::Task<> seek(qint64 positionMs) override
    {
        calls << QStringLiteral("seek ") + QString::number(positionMs);
        co_return;
    }
    [[nodiscard]] std::optional<qint64> durationMs() const override { return duration; }
    [[nodiscard]] State state() const override { return m_state; }
    QCoro::Task<> dispose() override
    {
        calls << QStringLiteral("dispose");
        m_state = State::disposed;
        co_return;
    }

    // Wakes the calls waiting at this moment. A signal nobody awaits yet is lost, so release only
    // once the call has been made.
    void release() { Q_EMIT released(); }
    void reportPlaying()
    {
        // Set before the signal, so that a slot asking state() already sees the new value.
        m_state = State::playing;
        Q_EMIT stateChanged(State::playing);
    }
    void reportCompleted()
    {
        m_state = State::completed;
        Q_EMIT completed();
    }

    std::optional<core::AudioContext> lastContext;

Q_SIGNALS:
    void released();

private:
    State m_state = State::stopped;
};

}  // namespace kv::test
