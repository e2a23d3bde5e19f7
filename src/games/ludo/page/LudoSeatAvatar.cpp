/*
 * Paints a seat's disc with its short text and, when a fraction is set, a progress arc around it.
 * The setters store values and request a repaint only on a real change, so they can be called on
 * every tick.
 */
#include "games/ludo/page/LudoSeatAvatar.h"

#include "games/GamePalette.h"

#include <QPainter>

#include <algorithm>

namespace kv::games {

LudoSeatAvatar::LudoSeatAvatar(QWidget* parent) : QWidget(parent)
{
    setFixedSize(kSide, kSide);
}

void LudoSeatAvatar::setSeat(const QString& fallback, const QColor& colour)
{
    if (fallback == m_fallback && colour == m_colour)
        return;
    m_fallback = fallback;
    m_colour = colour;
    update();
}

void LudoSeatAvatar::setRing(std::optional<double> fraction)
{
    // Clamped before the comparison, so going from 1.0 to 1.2 causes no repaint.
    if (fraction)
        fraction = std::clamp(*fraction, 0.0, 1.0);
    if (fraction == m_ring)
        return;
    m_ring = fraction;
    update();
}

QColor LudoSeatAvatar::ringColour() const
{
    // Exactly 0.25 still uses the seat colour; 0.24 turns red.
    return m_ring && *m_ring < 0.25 ? QColor::fromRgba(palette::red) : m_colour;
}

QString LudoSeatAvatar::fallbackFor(const QString& name, bool isBot)
{
    if (isBot)
        return QStringLiteral("🤖");
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("؟");
    // One whole character, surrogate pairs included.
    return trimmed.left(trimmed.at(0).isHighSurrogate() && trimmed.size() > 1 ? 2 : 1);
}

void LudoSeatAvatar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The ring's inner edge lies 1.6 + 1.5 = 3.1 px in, so this 4 px inset keeps the disc clear of
    // it.
    const QRectF disc = QRectF(rect()).adjusted(4, 4, -4, -4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(m_colour).darker(160));
    p.drawEllipse(disc);
    p.setPen(Qt::white);
    QFont f = font();
    f.setPixelSize(16);
    f.setBold(true);
    p.setFont(f);
    p.drawText(disc, Qt::AlignCenter, m_fallback);
    // Qt measures arcs in sixteenths of a degree: 0.5 gives a span of -2880, half a turn.
    if (m_ring && *m_ring > 0) {
        QPen pen(ringColour(), 3);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // From the top, clockwise.
        p.drawArc(QRectF(rect()).adjusted(1.6, 1.6, -1.6, -1.6), 90 * 16, -int(360 * 16 * *m_ring));
    }
}

}  // namespace kv::games
