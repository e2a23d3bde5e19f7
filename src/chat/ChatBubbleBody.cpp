/*
 * Turns a line of chat text into the object that measures, lays out and paints its bubble. The
 * factory at the end asks emojiOnlyClusters once: a result makes an emoji body that reserves the
 * space but paints nothing itself, none makes a text body that hands the work to its
 * PlainTextBlock. Callers hold either one through the base class and tell them apart by bigEmoji.
 */
#include "chat/ChatBubbleBody.h"

#include "chat/PlainTextBlock.h"
#include "chat/emoji/BigEmojiRow.h"
#include "chat/emoji/EmojiOnlyClusters.h"

namespace kv::chat {

namespace {

class TextBody final : public ChatBubbleBody {
public:
    TextBody(const QString& text, const QFont& font, QColor colour) : m_text(text, font), m_colour(std::move(colour)) {}
    [[nodiscard]] double naturalWidth() const override { return m_text.naturalWidth(); }
    QSizeF layout(double width) override { return m_text.layout(width); }
    void paint(QPainter& p, QPointF topLeft) const override { m_text.paint(p, topLeft, m_colour); }
    [[nodiscard]] QString shownText() const override { return m_text.shownText(); }

private:
    PlainTextBlock m_text;
    QColor m_colour;
};

// Room for the row of big emoji; the row itself is a live widget the list places over it.
class EmojiBody final : public ChatBubbleBody {
public:
    EmojiBody(QString text, QStringList clusters) : m_text(std::move(text)), m_clusters(std::move(clusters)) {}
    [[nodiscard]] double naturalWidth() const override { return double(side()) * m_clusters.size(); }
    // The row never wraps: with a side of 40 and three clusters, a width of 100 gives 100 by 40
    // and a width of 200 gives 120 by 40.
    QSizeF layout(double width) override { return {std::min(width, naturalWidth()), double(side())}; }
    void paint(QPainter&, QPointF) const override {}
    [[nodiscard]] QString shownText() const override { return m_text; }
    [[nodiscard]] std::optional<QStringList> bigEmoji() const override { return m_clusters; }

private:
    // Worked out from the count on each call, so width, height and clusters cannot disagree.
    [[nodiscard]] int side() const { return BigEmojiRow::emojiSize(m_clusters.size()); }
    QString m_text;
    QStringList m_clusters;
};

}  // namespace

std::unique_ptr<ChatBubbleBody> makeChatBubbleBody(const QString& text, const QFont& font, const QColor& colour)
{
    if (std::optional<QStringList> clusters = emojiOnlyClusters(text))
        return std::make_unique<EmojiBody>(text, std::move(*clusters));
    return std::make_unique<TextBody>(text, font, colour);
}

}  // namespace kv::chat
