/*
 * Paints an emoji as text and, when the table knows an asset for it, lays a child player over that
 * text. The constructor resolves the asset path first, since sizeHint() depends on it, and fixes
 * the size before makePlayer() stretches the player over the widget. A replay swaps the child for
 * a new one while the text stays beneath.
 */
#include "chat/emoji/AnimatedEmoji.h"

#include "chat/emoji/AnimatedEmojiTable.h"
#include "chat/emoji/VectorAnimationPlayer.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace kv::chat {

AnimatedEmoji::AnimatedEmoji(const QString& emoji, int size, QWidget* parent, const QString& assetRoot)
    : QWidget(parent), m_emoji(emoji), m_size(std::max(1, size))
{
    setObjectName(QStringLiteral("animatedEmoji"));
    setAccessibleName(emoji);
    if (const std::optional<QString> asset = animatedEmojiAsset(emoji))
        m_assetPath = assetRoot + *asset;
    setFixedSize(sizeHint());
    makePlayer();
}

QFont AnimatedEmoji::textFont() const
{
    QFont f = font();
    f.setFamilies({f.family(), QStringLiteral("Noto Color Emoji")});
    // Size 120 gives a text of 66 px, size 80 one of 44 px; the lower bound keeps the pixel size
    // valid for tiny sizes.
    f.setPixelSize(std::max(1, int(std::lround(m_size * 0.55))));
    return f;
}

QSize AnimatedEmoji::sizeHint() const
{
    if (m_assetPath)
        return {m_size, m_size};
    const QFontMetrics fm(textFont());
    // Line height 1.0: the text's own pixel size tall.
    return {fm.horizontalAdvance(m_emoji), textFont().pixelSize()};
}

VectorAnimationPlayer* AnimatedEmoji::player() const
{
    return m_player && !m_player->loadFailed() ? m_player.data() : nullptr;
}

void AnimatedEmoji::makePlayer()
{
    if (!m_assetPath)
        return;
    // The pointer is null on the first call, which delete accepts; on a replay this removes the
    // old child before the new one covers the same place.
    delete m_player;
    m_player = new VectorAnimationPlayer(*m_assetPath, this);
    if (!m_player->loadFailed())
        m_player->setGeometry(rect());
    // A child made after its parent is already visible stays hidden until shown, which is the case
    // on each replay.
    m_player->show();
}

void AnimatedEmoji::replay()
{
    // A fresh player: the animation starts again from its first frame.
    ++m_replayCount;
    makePlayer();
}

void AnimatedEmoji::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_assetPath) {
        replay();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void AnimatedEmoji::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(textFont());
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_emoji);
}

}  // namespace kv::chat
