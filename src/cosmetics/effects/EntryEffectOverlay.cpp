/*
 * Plays one entry video over its parent widget and reports the end through onDone. start()
 * launches the run() coroutine, which gets the file, opens the player, starts playback and arms
 * the timers. Completion, the end timer, the fallback timer and failures all lead to finish(),
 * which lets only the first of them through. Painting depends on m_ready and the player's video
 * size, so nothing is drawn before the clip is open.
 */
#include "cosmetics/effects/EntryEffectOverlay.h"

#include <QLoggingCategory>
#include <QPainter>

Q_LOGGING_CATEGORY(lcEntryOverlay, "kv.effects.entry")

namespace kv::cosmetics {

using std::chrono::milliseconds;

EntryEffectOverlay::EntryEffectOverlay(core::Scheduler& scheduler, FileSource files, EffectPlayerFactory players,
                                       Params params, QWidget* parent)
    : QWidget(parent), m_scheduler(scheduler), m_files(std::move(files)), m_players(std::move(players)),
      m_params(std::move(params))
{
    // Clicks go through to the widgets below, and with no background of its own the overlay stays
    // see-through until a frame is drawn.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

EntryEffectOverlay::~EntryEffectOverlay()
{
    // Removal: no timer, report or late download reaches onDone afterwards.
    *m_alive = false;
    // With this set, finish() returns at once, even if something still calls it during teardown.
    // The listener and frame callback capture this, so both are detached before the player is
    // disposed.
    m_finished = true;
    m_endTimer.reset();
    m_fallbackTimer.reset();
    if (m_player) {
        m_player->removeListener(m_listener);
        m_player->setFrameCallback(nullptr);
        m_player->dispose();
    }
}

void EntryEffectOverlay::start()
{
    if (m_started)
        return;
    m_started = true;
    (void)run();
}

QCoro::Task<> EntryEffectOverlay::run()
{
    // A local share of the flag outlives the widget. After each co_await it must be tested before
    // any member is touched, since the overlay may have been destroyed meanwhile.
    const std::shared_ptr<bool> alive = m_alive;
    if (m_params.url.isEmpty()) {
        finish();
        co_return;
    }
    std::optional<QString> file;
    try {
        file = co_await m_files(m_params.url);
    } catch (...) {
    }
    if (!*alive)
        co_return;
    if (!file) {
        finish();
        co_return;
    }
    m_player = m_players();
    // Registered before open() so no report is missed; onPlayer() ignores those that come before
    // the player is opened.
    m_listener = m_player->addListener([this] { onPlayer(); });
    m_player->setFrameCallback([this] { update(); });
    try {
        EffectVideoSource source;
        source.file = *file;
        co_await m_player->open(source);
        if (!*alive)
            co_return;
        m_ready = true;
        update();
        m_player->setMuted(m_params.muted);
        m_player->play();
        // A missing, zero or negative entryMs falls back to the clip's duration. If that is
        // unknown too, no end timer is set and completion or the fallback ends the entry. An
        // entryMs of 3000 ends it after 3150 ms.
        milliseconds t(m_params.entryMs.value_or(0));
        if (t < milliseconds(1))
            t = m_player->duration();
        if (t > milliseconds(0))
            m_endTimer = m_scheduler.after(t + milliseconds(150), [this] { finish(); });
    } catch (const std::exception& e) {
        if (!*alive)
            co_return;
        qCInfo(lcEntryOverlay).noquote() << "entry video not shown:" << e.what();
        finish();
        co_return;
    }
    // An entryMs of 3000 gives 7000 ms, a missing one 9000 ms.
    const milliseconds fallback(m_params.entryMs.value_or(5000) + 4000);
    m_fallbackTimer = m_scheduler.after(fallback, [this] { onFallback(milliseconds(0)); });
}

void EntryEffectOverlay::onFallback(milliseconds sinceFallback)
{
    // A player stuck "playing" would hold the entry queue for good: look again, then give up.
    if (m_player && m_player->isPlaying() && sinceFallback < giveUpAfter) {
        // The last wait is shortened so that the total lands exactly on giveUpAfter; the lambda
        // carries the time already waited.
        const milliseconds next = std::min(recheckEvery, giveUpAfter - sinceFallback);
        m_fallbackTimer = m_scheduler.after(next, [this, at = sinceFallback + next] { onFallback(at); });
        return;
    }
    finish();
}

void EntryEffectOverlay::onPlayer()
{
    if (m_finished || !m_player || !m_player->opened())
        return;
    if (m_player->completed()) {
        finish();
        return;
    }
    const QSizeF size = m_player->videoSize();
    if (!m_visible && size.width() > 0 && size.height() > 0) {
        m_visible = true;
        update();
    }
}

void EntryEffectOverlay::finish()
{
    if (m_finished)
        return;
    // Set before onDone runs, so a nested or later call does nothing and onDone fires at most
    // once.
    m_finished = true;
    m_endTimer.reset();
    m_fallbackTimer.reset();
    if (m_params.onDone)
        m_params.onDone();
}

bool EntryEffectOverlay::showsVideo() const
{
    if (!m_ready || !m_player)
        return false;
    const QSizeF size = m_player->videoSize();
    return size.width() > 0 && size.height() > 0;
}

QRectF EntryEffectOverlay::videoRect() const
{
    if (!showsVideo())
        return {};
    const QSizeF video = m_player->videoSize();
    const QSizeF box = size();
    // The larger ratio fills the whole widget and keeps the proportions. A 720x1280 video in a
    // 400x800 box gets max(0.556, 0.625) = 0.625, so it is drawn 450x800 at x = -25.
    const double scale = std::max(box.width() / video.width(), box.height() / video.height());
    const QSizeF shown = video * scale;
    return QRectF(QPointF((box.width() - shown.width()) / 2, (box.height() - shown.height()) / 2), shown);
}

void EntryEffectOverlay::paintEvent(QPaintEvent*)
{
    if (!showsVideo())
        return;
    const QImage frame = m_player->currentFrame();
    if (frame.isNull())
        return;
    QPainter p(this);
    // The scaled picture can reach past the widget on one axis; the clip cuts off that part.
    p.setClipRect(rect());
    p.drawImage(videoRect(), frame);
}

}  // namespace kv::cosmetics
