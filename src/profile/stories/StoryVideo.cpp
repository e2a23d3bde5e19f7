/*
 * Fetches one story's clip, plays it and paints its frames fitted on black. The constructor
 * launches start(), which checks the address, awaits the file, opens a player on it and hooks up
 * callbacks before playing. Failures that start() handles go through fail(), which keeps the text
 * for paintEvent() and drops the player. The widget can be destroyed during either wait, so
 * start() and the player's listener hold m_alive and test it before touching members.
 */
#include "profile/stories/StoryVideo.h"

#include "core/async/Spawn.h"
#include "cosmetics/effects/EntryCache.h"

#include <QPainter>
#include <QTimer>

namespace kv::profile {

StoryVideo::StoryVideo(QString url, cosmetics::EntryEffectOverlay::FileSource files,
                       cosmetics::EffectPlayerFactory players, QWidget* parent)
    : QWidget(parent), m_url(std::move(url)), m_files(std::move(files)), m_players(std::move(players))
{
    setObjectName(QStringLiteral("storyVideo"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    core::spawn(start());
}

StoryVideo::~StoryVideo()
{
    *m_alive = false;
    release();
}

void StoryVideo::release()
{
    // Both fail() and the destructor come here, so a missing player is normal. The frame callback
    // is cleared before dispose() so that no late frame calls update() on a widget being
    // destroyed.
    if (m_player) {
        m_player->setFrameCallback({});
        m_player->dispose();
        m_player.reset();
    }
}

void StoryVideo::fail(const QString& text)
{
    m_error = text;
    release();
    update();
    // Emitted last, when the player is gone and the error text is already stored for a slot to
    // read.
    Q_EMIT failed(text);
}

QCoro::Task<> StoryVideo::start()
{
    // The coroutine's own copy of the pointer: after the widget is destroyed, m_alive itself can
    // no longer be read, but this flag can.
    const std::shared_ptr<bool> alive = m_alive;
    if (!cosmetics::EntryCache::allowedUrl(m_url)) {
        fail(QStringLiteral("refused address"));
        co_return;
    }
    if (!m_files || !m_players) {
        fail(QStringLiteral("no player"));
        co_return;
    }
    std::optional<QString> file;
    try {
        // An exception leaves file empty, so it ends in the same message as a download that gave
        // no file.
        file = co_await m_files(m_url);
    } catch (...) {
    }
    if (!*alive)
        co_return;
    if (!file) {
        fail(QStringLiteral("the video could not be downloaded"));
        co_return;
    }
    m_player = m_players();
    cosmetics::EffectPlayer* player = m_player.get();
    cosmetics::EffectVideoSource source{*file, std::nullopt};
    try {
        co_await player->open(std::move(source));
    } catch (const std::exception& e) {
        if (*alive)
            fail(QString::fromUtf8(e.what()));
        co_return;
    }
    // The flag comes first, since m_player may be read only while the widget lives. The pointer
    // comparison then stops playback of a player that was released or replaced during open().
    if (!*alive || m_player.get() != player)
        co_return;
    player->setFrameCallback([this] { update(); });
    player->addListener([this, alive] {
        // The listener may be called again after the end; m_done lets done() go out once.
        if (!*alive || m_done || !m_player || !m_player->completed())
            return;
        m_done = true;
        // Told after the player's own call returns: the listener may remove this view.
        QTimer::singleShot(0, this, [this] { Q_EMIT done(); });
    });
    player->play();
}

void StoryVideo::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    if (!m_error.isEmpty()) {
        p.setPen(Qt::white);
        p.drawText(rect().adjusted(16, 16, -16, -16), Qt::AlignCenter | Qt::TextWordWrap, m_error);
        return;
    }
    if (!m_player)
        return;
    const QImage frame = m_player->currentFrame();
    if (frame.isNull())
        return;
    // A 1920x1080 frame in a 400x800 widget scales to 400x225 and is drawn at y = (800 - 225) / 2
    // = 287, with black above and below.
    const QSize fitted = frame.size().scaled(size(), Qt::KeepAspectRatio);
    p.drawImage(QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted), frame);
}

}  // namespace kv::profile
