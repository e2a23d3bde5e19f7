/*
 * Places an emoji and a text side by side in a card and paints them. layout() stores the card's
 * rectangle, the left-to-right positions and the emoji's width, so it has to run before paint().
 * paint() keeps the heights and moves only the x positions for right-to-left.
 */
#include "chat/WelcomeCard.h"

#include "chat/ChatLook.h"

#include <QPainter>

namespace kv::chat {

namespace {
QFont sized(const QFont& base, double px, bool bold)
{
    QFont f = base;
    f.setPixelSize(int(px));
    if (bold)
        f.setWeight(QFont::DemiBold);
    return f;
}
}  // namespace

WelcomeCard::WelcomeCard(QString text, QColor background, QColor foreground, const QFont& base)
    : m_wave(QStringLiteral("👋 "), sized(base, ChatLook::kWelcomeWave, false)),
      m_text(std::move(text), sized(base, ChatLook::kWelcomeText, true), 0, PlainTextBlock::Align::centre),
      m_bg(std::move(background)), m_fg(std::move(foreground))
{
}

double WelcomeCard::layout(double width)
{
    const double cardW = std::max(1.0, width - 2 * ChatLook::kWelcomeOuterH);
    // One pixel more than the natural width leaves slack, so rounding does not squeeze the emoji.
    const QSizeF wave = m_wave.layout(m_wave.naturalWidth() + 1);
    const double textW = std::max(1.0, cardW - 2 * ChatLook::kWelcomePadH - wave.width());
    const QSizeF text = m_text.layout(textW);
    // The taller block sets the card's height and the shorter one is centred against it: with an
    // emoji 20 high and a text 50 high, the emoji starts 15 below the padding.
    const double inner = std::max(wave.height(), text.height());
    m_card = QRectF(ChatLook::kWelcomeOuterH, ChatLook::kWelcomeOuterV, cardW, inner + 2 * ChatLook::kWelcomePadV);
    const double top = m_card.top() + ChatLook::kWelcomePadV;
    m_waveAt = QPointF(m_card.left() + ChatLook::kWelcomePadH, top + (inner - wave.height()) / 2);
    m_textAt = QPointF(m_waveAt.x() + wave.width(), top + (inner - text.height()) / 2);
    m_waveW = wave.width();
    m_textW = textW;
    return m_card.height() + 2 * ChatLook::kWelcomeOuterV;
}

void WelcomeCard::paint(QPainter& p, const PaintContext& context) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_bg);
    p.drawRoundedRect(m_card, ChatLook::kWelcomeRadius, ChatLook::kWelcomeRadius);
    p.restore();
    // The hand leads the row: at the right in right-to-left text.
    QPointF wave = m_waveAt, text = m_textAt;
    if (context.rightToLeft) {
        // The text already fills the inner width less the emoji's, so swapping the sides makes the
        // two blocks meet without overlapping.
        wave.setX(m_card.right() - ChatLook::kWelcomePadH - m_waveW);
        text.setX(m_card.left() + ChatLook::kWelcomePadH);
    }
    m_wave.paint(p, wave, m_fg);
    m_text.paint(p, text, m_fg);
}

}  // namespace kv::chat
