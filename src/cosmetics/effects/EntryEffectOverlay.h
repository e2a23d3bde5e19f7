#pragma once

#include "core/async/Scheduler.h"
#include "cosmetics/effects/EffectPlayer.h"

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace kv::cosmetics {

// A member's entry video over the whole room, for the time the server gives; taps go through.
// onDone runs exactly once, whatever ends it, and never after the overlay is gone.
class EntryEffectOverlay final : public QWidget {
    Q_OBJECT
public:
    using FileSource = std::function<QCoro::Task<std::optional<QString>>(QString url)>;

    struct Params {
        QString url;
        std::optional<int> entryMs;
        bool muted = false;
        std::function<void()> onDone;
    };

    EntryEffectOverlay(core::Scheduler& scheduler, FileSource files, EffectPlayerFactory players, Params params,
                       QWidget* parent = nullptr);
    ~EntryEffectOverlay() override;

    // Runs the cache look-up, the player and the timers; once.
    void start();

    [[nodiscard]] bool ready() const { return m_ready; }
    [[nodiscard]] bool finished() const { return m_finished; }
    [[nodiscard]] bool showsVideo() const;
    [[nodiscard]] EffectPlayer* player() const { return m_player.get(); }
    // Where the picture lands: the video scaled to cover the overlay, centred.
    [[nodiscard]] QRectF videoRect() const;

    // A player that reports playing is checked again this often after the fallback time, and
    // the overlay ends this long after the fallback time whatever the player says.
    static constexpr std::chrono::milliseconds recheckEvery{4000};
    static constexpr std::chrono::milliseconds giveUpAfter{30000};

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<> run();
    void onPlayer();
    void onFallback(std::chrono::milliseconds sinceFallback);
    void finish();

    core::Scheduler& m_scheduler;
    FileSource m_files;
    EffectPlayerFactory m_players;
    Params m_params;
    std::unique_ptr<EffectPlayer> m_player;
    EffectPlayer::ListenerId m_listener = 0;
    std::unique_ptr<core::Scheduler::Pending> m_endTimer;
    std::unique_ptr<core::Scheduler::Pending> m_fallbackTimer;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    bool m_started = false;
    bool m_ready = false;
    bool m_finished = false;
    bool m_visible = false;
};

}  // namespace kv::cosmetics
