#include "chat/ChatBubbleBody.h"

#include "chat/PlainTextBlock.h"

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

}  // namespace

std::unique_ptr<ChatBubbleBody> makeChatBubbleBody(const QString& text, const QFont& font, const QColor& colour)
{
    return std::make_unique<TextBody>(text, font, colour);
}

}  // namespace kv::chat
