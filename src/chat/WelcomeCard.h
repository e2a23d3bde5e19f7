#pragma once

#include "chat/ChatRow.h"
#include "chat/PlainTextBlock.h"

#include <QColor>

namespace kv::chat {

// The room's welcome: a full-width card with a waving hand and the text, in the room's
// welcome colours.
class WelcomeCard final : public ChatRow {
public:
    WelcomeCard(QString text, QColor background, QColor foreground, const QFont& base);

    double layout(double width) override;
    void paint(QPainter& p, const PaintContext& context) const override;
    [[nodiscard]] Hit hitAt(QPointF) const override { return Hit::none; }
    [[nodiscard]] QString shownText() const override { return m_text.text(); }
    [[nodiscard]] const QColor& background() const { return m_bg; }
    [[nodiscard]] const QColor& foreground() const { return m_fg; }
    [[nodiscard]] QRectF cardRect() const { return m_card; }

private:
    PlainTextBlock m_wave;
    PlainTextBlock m_text;
    QColor m_bg, m_fg;
    QRectF m_card;
    QPointF m_waveAt, m_textAt;
    double m_waveW = 0, m_textW = 0;
};

}  // namespace kv::chat
