#pragma once

#include "core/async/Scheduler.h"
#include "cosmetics/effects/EffectPlayer.h"
#include "cosmetics/sound/SoundPlayer.h"

#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>

namespace kv::cosmetics {

// The rocket every member of the room sees: a dimmed room, the packaged clip centred at its
// own aspect and the rocket sound. It never blocks the room: a failed open closes it at
// once, a player that never starts (or plays on without an end) is closed by the safety
// timer, and onDone runs exactly once, never after the overlay is gone. Taps go through.
class RocketOverlay final : public QWidget {
    Q_OBJECT
public:
    struct Params {
        bool muted = false;  // the rocket sound is off: no sound and a silent clip
        std::function<void()> onDone;
    };

    static constexpr const char* asset = "assets/royal/rocket.mp4";
    static constexpr std::chrono::milliseconds fadeTime{320};
    static constexpr std::chrono::milliseconds endPad{120};
    static constexpr std::chrono::milliseconds safetyTime{12000};

    // No sound factory: the GStreamer players.
    RocketOverlay(core::Scheduler& scheduler, EffectPlayerFactory players, SoundPlayerFactory sounds, Params params,
                  QWidget* parent = nullptr);
    ~RocketOverlay() override;

    void start();

    [[nodiscard]] bool ready() const { return m_ready; }
    [[nodiscard]] bool finishing() const { return m_finishing; }
    [[nodiscard]] bool closed() const { return m_closed; }
    [[nodiscard]] bool soundPlayed() const { return m_soundPlayed; }
    [[nodiscard]] EffectPlayer* player() const { return m_player.get(); }
    // The scrim's fade, 0..1, at the scheduler's time.
    [[nodiscard]] double fade() const;
    [[nodiscard]] bool showsVideo() const;
    // The clip at its own aspect, as large as fits, centred.
    [[nodiscard]] QRectF videoRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<> run();
    void onPlayer();
    void onSafety();
    void runFade(double to);
    void finish();
    void close();

    core::Scheduler& m_scheduler;
    EffectPlayerFactory m_players;
    SoundPlayerFactory m_sounds;
    Params m_params;
    std::unique_ptr<EffectPlayer> m_player;
    std::unique_ptr<SoundPlayer> m_sound;
    EffectPlayer::ListenerId m_listener = 0;
    std::unique_ptr<core::Scheduler::Pending> m_safetyTimer, m_endTimer, m_fadeTimer;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    QTimer m_repaint;  // only while something moves on screen
    double m_fadeFrom = 0, m_fadeTo = 0;
    qint64 m_fadeStartMs = 0;
    bool m_started = false, m_ready = false, m_finishing = false, m_closed = false;
    bool m_sizeKnown = false, m_soundPlayed = false;
};

}  // namespace kv::cosmetics
