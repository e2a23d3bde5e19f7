#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QPainter;

namespace kv::chat {

// What a bubble shows of its text: the text itself, or (once emoji-only lines have their big
// row) the row of emoji. Both answer a long press with the line's text.
class ChatBubbleBody {
public:
    virtual ~ChatBubbleBody() = default;
    [[nodiscard]] virtual double naturalWidth() const = 0;
    virtual QSizeF layout(double width) = 0;
    virtual void paint(QPainter& p, QPointF topLeft) const = 0;
    [[nodiscard]] virtual QString shownText() const = 0;
    // The emoji a big emoji row shows in the body's place (a live widget over the row); none for text.
    [[nodiscard]] virtual std::optional<QStringList> bigEmoji() const { return std::nullopt; }
};

// The one place that picks a line's body: a line of one to three table emoji gets the big
// emoji row, any other the plain text in the font and colour.
[[nodiscard]] std::unique_ptr<ChatBubbleBody> makeChatBubbleBody(const QString& text, const QFont& font,
                                                                 const QColor& colour);

}  // namespace kv::chat
