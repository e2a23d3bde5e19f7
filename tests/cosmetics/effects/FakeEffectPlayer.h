/*
 * Stands in for a video player by following a script instead of decoding. open() either finishes
 * at once, fails, or waits for releaseOpen(), and complete() plays the end of the clip; both
 * success and completion reach the code under test through the listeners. Time does not pass here,
 * so a playing fake goes on playing until complete() is called.
 */
#pragma once

#include "cosmetics/effects/EffectPlayer.h"
#include "cosmetics/effects/EffectPlayerListeners.h"

#include <coroutine>
#include <stdexcept>

namespace kv::cosmetics::test {

// A player the test drives: open waits until the test lets it end.
class FakeEffectPlayer final : public EffectPlayer {
public:
    struct Script {
        std::chrono::milliseconds duration{0};
        QSizeF size{0, 0};
        bool openFails = false;
        bool holdOpen = false;
    };

    explicit FakeEffectPlayer(Script script) : m_script(script) {}

    QCoro::Task<> open(EffectVideoSource source) override
    {
        file = source.file.value_or(QString());
        if (m_script.holdOpen)
            co_await Gate{this};
        // Checked after the wait, so a player disposed while its open was held fails instead of
        // reporting success.
        if (m_script.openFails || disposed)
            throw std::runtime_error("fake: open failed");
        m_opened = true;
        m_size = m_script.size;
        // Listeners are told last, when opened() and videoSize() already give their new values.
        m_listeners.notify();
    }
    void releaseOpen()
    {
        if (auto h = std::exchange(m_waiting, nullptr))
            h.resume();
    }
    void play() override { m_playing = true; }
    void setMuted(bool muted) override { this->muted = muted; }
    void setLooping() override { looping = true; }
    std::chrono::milliseconds duration() const override { return m_script.duration; }
    bool isPlaying() const override { return m_playing; }
    bool opened() const override { return m_opened; }
    bool completed() const override { return m_completed; }
    QSizeF videoSize() const override { return m_size; }
    QImage currentFrame() const override { return {}; }
    ListenerId addListener(std::function<void()> l) override { return m_listeners.add(std::move(l)); }
    void removeListener(ListenerId id) override { m_listeners.remove(id); }
    // The callback is dropped, since the fake has no frames to deliver.
    void setFrameCallback(std::function<void()>) override {}
    void dispose() override
    {
        // The order matters: the flag makes a held open throw, and the listeners are gone before
        // that coroutine resumes.
        disposed = true;
        m_listeners.clear();
        releaseOpen();
    }

    void complete()
    {
        // The state changes before the notification, because listeners read completed() and
        // isPlaying() while they are being called.
        m_completed = true;
        m_playing = false;
        m_listeners.notify();
    }

    QString file;
    bool muted = false;
    bool looping = false;
    bool disposed = false;

private:
    struct Gate {
        FakeEffectPlayer* p;
        bool await_ready() const noexcept { return false; }
        // Keeps one handle, enough for one held open per player.
        void await_suspend(std::coroutine_handle<> h) { p->m_waiting = h; }
        void await_resume() const noexcept {}
    };

    Script m_script;
    EffectPlayerListeners m_listeners;
    std::coroutine_handle<> m_waiting;
    bool m_opened = false;
    bool m_playing = false;
    bool m_completed = false;
    QSizeF m_size{0, 0};
};

}  // namespace kv::cosmetics::test
