#pragma once

#include "chat/ChatRow.h"
#include "chat/PlainTextBlock.h"

#include <QColor>

namespace kv::chat {

// A system line: its text centred in white on a rounded pill of the kind's colour, at most two
// lines.
class SystemLinePill final : public ChatRow {
public:
    SystemLinePill(QString text, QColor colour, const QFont& base);

    double layout(double width) override;
    void paint(QPainter& p, const PaintContext& context) const override;
    [[nodiscard]] Hit hitAt(QPointF) const override { return Hit::none; }
    [[nodiscard]] QString shownText() const override { return m_text.text(); }
    [[nodiscard]] const QString& text() const { return m_text.text(); }
    [[nodiscard]] const QColor& colour() const { return m_colour; }
    [[nodiscard]] QRectF pillRect() const { return m_pill; }

private:
    PlainTextBlock m_text;
    QColor m_colour;
    QRectF m_pill;
};

}  // namespace kv::chat
