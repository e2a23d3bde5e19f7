#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <memory>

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
};

// The one place that picks a line's body: the plain text in the font and colour for now.
[[nodiscard]] std::unique_ptr<ChatBubbleBody> makeChatBubbleBody(const QString& text, const QFont& font,
                                                                 const QColor& colour);

}  // namespace kv::chat
