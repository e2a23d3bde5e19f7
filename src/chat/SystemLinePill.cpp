/*
 * Sizes a rounded pill around a short text and paints both. layout() has to run before paint(),
 * because it stores the pill's rectangle, which paint() fills and from whose corner it places the
 * text.
 */
#include "chat/SystemLinePill.h"

#include "chat/ChatLook.h"

#include <QPainter>

namespace kv::chat {

namespace {
QFont pillFont(const QFont& base)
{
    QFont f = base;
    f.setPixelSize(int(ChatLook::kSysText));
    f.setWeight(QFont::DemiBold);
    return f;
}
}  // namespace

SystemLinePill::SystemLinePill(QString text, QColor colour, const QFont& base)
    : m_text(std::move(text), pillFont(base), ChatLook::kSysLines, PlainTextBlock::Align::centre),
      m_colour(std::move(colour))
{
}

double SystemLinePill::layout(double width)
{
    const double inner = std::max(1.0, width - 2 * ChatLook::kSysOuterH - 2 * ChatLook::kSysPadH);
    // The pill hugs a short text and stops widening at the room inside the margins and padding.
    // That room is at least 1, so a very narrow view never asks for a zero or negative text width.
    const double textW = std::min(inner, m_text.naturalWidth());
    const QSizeF s = m_text.layout(textW);
    const double w = textW + 2 * ChatLook::kSysPadH;
    const double h = s.height() + 2 * ChatLook::kSysPadV;
    m_pill = QRectF((width - w) / 2, ChatLook::kSysOuterV, w, h);
    return h + 2 * ChatLook::kSysOuterV;
}

void SystemLinePill::paint(QPainter& p, const PaintContext&) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_colour);
    p.drawRoundedRect(m_pill, ChatLook::kSysRadius, ChatLook::kSysRadius);
    p.restore();
    m_text.paint(p, m_pill.topLeft() + QPointF(ChatLook::kSysPadH, ChatLook::kSysPadV), Qt::white);
}

}  // namespace kv::chat
