/*
 * Plays the packaged clip and its sound over a fading scrim. run() opens the player, starts
 * playback and arms the end timer; a completion report, that timer or the safety timer then leads
 * to finish(), which fades out first, or straight to close(). close() stops the timers and calls
 * onDone, and m_closed lets that happen once. Fades are computed from scheduler time, while
 * m_repaint only asks for new paints.
 */
#include "cosmetics/effects/RocketOverlay.h"

#include "cosmetics/sound/GstSoundPlayer.h"
#include "cosmetics/sound/SoundEffects.h"

#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

Q_LOGGING_CATEGORY(lcRocketOverlay, "kv.effects.rocket")

namespace kv::cosmetics {

using std::chrono::milliseconds;

RocketOverlay::RocketOverlay(core::Scheduler& scheduler, EffectPlayerFactory players, SoundPlayerFactory sounds,
                             Params params, QWidget* parent)
    : QWidget(parent), m_scheduler(scheduler), m_players(std::move(players)),
      m_sounds(sounds ? std::move(sounds) : GstSoundPlayer::factory()), m_params(std::move(params))
{
    setObjectName(QStringLiteral("rocketOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    m_repaint.setInterval(16);
    connect(&m_repaint, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

RocketOverlay::~RocketOverlay()
{
    // Removal: closed without onDone; no timer or player report reaches this object again.
    *m_alive = false;
    m_closed = true;
    m_safetyTimer.reset();
    m_endTimer.reset();
    m_fadeTimer.reset();
    if (m_player) {
        m_player->removeListener(m_listener);
        m_player->setFrameCallback(nullptr);
        m_player->dispose();
    }
    if (m_sound)
        m_sound->dispose();
}

void RocketOverlay::start()
{
    if (m_started)
        return;
    m_started = true;
    m_repaint.start();  // the progress ring turns until the clip is ready
    (void)run();
}

QCoro::Task<> RocketOverlay::run()
{
    // The coroutine keeps its own share of the flag, because the overlay and its members can be
    // destroyed while open() is awaited. After each resume the flag is read before any member.
    const std::shared_ptr<bool> alive = m_alive;
    m_player = m_players();
    m_listener = m_player->addListener([this] { onPlayer(); });
    m_player->setFrameCallback([this] { update(); });
    // Armed before open(), so a clip whose opening never returns is closed as well.
    m_safetyTimer = m_scheduler.after(safetyTime, [this] { onSafety(); });
    try {
        EffectVideoSource source;
        source.assetPath = QString::fromLatin1(asset);
        co_await m_player->open(source);
    } catch (const std::exception& e) {
        if (!*alive)
            co_return;
        qCInfo(lcRocketOverlay).noquote() << "rocket clip not shown:" << e.what();
        close();
        co_return;
    }
    // The safety timer may have closed the overlay during the wait; going on would start picture
    // and sound after onDone.
    if (!*alive || m_closed)
        co_return;
    m_ready = true;
    // The clip has no sound of its own; a muted rocket stays silent whatever it carries.
    m_player->setMuted(m_params.muted);
    m_player->play();
    runFade(1);
    if (!m_params.muted) {
        // A sound that fails is caught on its own, so the clip plays on without it.
        try {
            m_sound = m_sounds(QStringLiteral(":/") + QLatin1String(SoundEffects::rocketFile));
            m_sound->play();
            m_soundPlayed = true;
        } catch (const std::exception& e) {
            qCInfo(lcRocketOverlay).noquote() << "rocket sound not played:" << e.what();
        }
    }
    // A clip of 5000 ms gets its end timer at 5120 ms. When no duration is known there is no end
    // timer, and completion or the safety timer ends the clip.
    const milliseconds length = m_player->duration();
    if (length > milliseconds(0))
        m_endTimer = m_scheduler.after(length + endPad, [this] { finish(); });
    update();
}

void RocketOverlay::onPlayer()
{
    if (m_closed || m_finishing || !m_player || !m_player->opened())
        return;
    if (m_player->completed()) {
        finish();
        return;
    }
    const QSizeF size = m_player->videoSize();
    // showsVideo() stays false until the size is positive, so the first known size needs one
    // repaint of its own.
    if (!m_sizeKnown && size.width() > 0 && size.height() > 0) {
        m_sizeKnown = true;
        update();
    }
}

void RocketOverlay::onSafety()
{
    if (m_closed || m_finishing)
        return;
    if (!m_player || !m_player->isPlaying()) {
        close();
        return;
    }
    // Playing without an end in sight would cover the room for good.
    if (!m_endTimer)
        finish();
}

void RocketOverlay::runFade(double to)
{
    // Read before the target and start time change, so a fade begun midway does not jump: 160 ms
    // into the 320 ms fade-in the value is 0.5, and runFade(0) goes down from there.
    m_fadeFrom = fade();
    m_fadeTo = to;
    m_fadeStartMs = m_scheduler.nowMs();
    m_repaint.start();
}

double RocketOverlay::fade() const
{
    const double t = std::clamp(double(m_scheduler.nowMs() - m_fadeStartMs) / double(fadeTime.count()), 0.0, 1.0);
    return m_fadeFrom + (m_fadeTo - m_fadeFrom) * t;
}

void RocketOverlay::finish()
{
    if (m_closed || m_finishing)
        return;
    // From here showsVideo() is false, so the picture goes at once and only the scrim fades.
    m_finishing = true;
    m_endTimer.reset();
    runFade(0);
    m_fadeTimer = m_scheduler.after(fadeTime, [this] { close(); });
    update();
}

void RocketOverlay::close()
{
    if (m_closed)
        return;
    // Set before onDone runs, so a second close() from inside the callback returns at once.
    m_closed = true;
    m_safetyTimer.reset();
    m_endTimer.reset();
    m_fadeTimer.reset();
    m_repaint.stop();
    if (m_sound)
        m_sound->stop();
    update();
    if (m_params.onDone)
        m_params.onDone();
}

bool RocketOverlay::showsVideo() const
{
    if (!m_ready || m_finishing || m_closed || !m_player)
        return false;
    const QSizeF size = m_player->videoSize();
    return size.width() > 0 && size.height() > 0;
}

QRectF RocketOverlay::videoRect() const
{
    if (!showsVideo())
        return {};
    const QSizeF video = m_player->videoSize();
    // A 1920x1080 clip in an 800x600 overlay becomes 800x450, with 75 px above and below.
    const QSizeF shown = video.scaled(QSizeF(size()), Qt::KeepAspectRatio);
    return QRectF(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
}

void RocketOverlay::paintEvent(QPaintEvent*)
{
    if (m_closed)
        return;
    const double f = fade();
    // The clamp in fade() reaches exactly 1, so the comparison holds at the end of a fade. While
    // the clip opens the fade also rests at its target, 0, so m_ready is needed to keep the ring
    // turning.
    if (m_ready && f == m_fadeTo)
        m_repaint.stop();  // the clip's own frames repaint from here
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(0, 0, 0, int(255 * 0.55 * f)));
    if (!m_ready) {
        // An amber ring turning while the clip opens.
        const double turn = double(m_scheduler.nowMs() % 1000) / 1000.0;
        const QRectF ring(width() / 2.0 - 18, height() / 2.0 - 18, 36, 36);
        p.setPen(QPen(QColor(0xFF, 0xB3, 0x00), 3.5, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree. The negative start turns the ring
        // clockwise once a second, and the 270 degree span leaves a quarter open.
        p.drawArc(ring, int(-turn * 360 * 16), 270 * 16);
        return;
    }
    if (!showsVideo())
        return;
    const QImage frame = m_player->currentFrame();
    if (!frame.isNull())
        p.drawImage(videoRect(), frame);
}

}  // namespace kv::cosmetics
