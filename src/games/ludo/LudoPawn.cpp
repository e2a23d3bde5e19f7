/*
 * Draws one round pawn and reports taps on it. The setters store state and ask for a repaint when
 * it shows, and paintEvent derives the whole picture from colour, side, highlight and pulse. The
 * highlight also decides whether the widget receives the mouse at all.
 */
#include "games/ludo/LudoPawn.h"

#include "games/ludo/LudoBoardPainter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>

namespace kv::games {

namespace {
constexpr QRgb kGlow = 0xFFFFF59D;
constexpr double kGlowBlur = 10.0;
constexpr double kGlowSpread = 2.5;
constexpr double kMaxSwell = 0.18;
}  // namespace

// Mouse transparency is set here because setHighlighted(false) returns early on a new pawn.
// setPawnSide then brings the widget's size in line with the default side.
LudoPawn::LudoPawn(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setPawnSide(m_side);
}

int LudoPawn::widgetSideFor(double pawnSide)
{
    // Room for the swell, the glow and the shadow around the disc.
    return static_cast<int>(std::ceil(pawnSide * (1 + kMaxSwell) + 2 * (kGlowBlur + kGlowSpread) + 4));
}

void LudoPawn::setColour(const QColor& colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    update();
}

void LudoPawn::setHighlighted(bool on)
{
    if (on == m_highlighted)
        return;
    m_highlighted = on;
    // Only a movable pawn takes taps; the others let them through to the board.
    setAttribute(Qt::WA_TransparentForMouseEvents, !on);
    setCursor(on ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

void LudoPawn::setPulse(double value)
{
    if (value == m_pulse)
        return;
    // The value is kept even without a highlight, so a later highlight starts at the current
    // pulse.
    m_pulse = value;
    if (m_highlighted)
        update();
}

void LudoPawn::setPawnSide(double side)
{
    m_side = side;
    const int s = widgetSideFor(side);
    // Resizing keeps the top-left corner, so a new size shifts the centre and the pawn must be
    // placed again.
    resize(s, s);
    update();
}

void LudoPawn::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    const double v = m_highlighted ? m_pulse : 0.0;
    const double r = m_side / 2.0 * (1 + kMaxSwell * v);

    if (m_highlighted) {
        QColor glow(kGlow);
        glow.setAlphaF(static_cast<float>(0.55 + 0.45 * v));
        QColor clear = glow;
        clear.setAlpha(0);
        const double outer = r + kGlowSpread + kGlowBlur;
        QRadialGradient g(centre, outer);
        g.setColorAt(0, glow);
        // Full glow up to the spread's edge, then a fade: with r = 10 the fade starts at 12.5 /
        // 22.5, about 0.56.
        g.setColorAt((r + kGlowSpread) / outer, glow);
        g.setColorAt(1, clear);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(centre, outer, outer);
    }

    // Soft shadow below the disc.
    {
        const QPointF at = centre + QPointF(0, 1.5);
        const double outer = r + 3;
        QRadialGradient g(at, outer);
        g.setColorAt(0, QColor(0, 0, 0, 153));
        g.setColorAt(r / outer, QColor(0, 0, 0, 153));
        g.setColorAt(1, QColor(0, 0, 0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(at, outer, outer);
    }

    QRadialGradient body(centre + QPointF(-0.35, -0.4) * r, r);
    body.setColorAt(0, LudoBoardPainter::mix(m_colour, Qt::white, 0.55));
    body.setColorAt(0.55, m_colour);
    body.setColorAt(1, LudoBoardPainter::mix(m_colour, Qt::black, 0.35));
    p.setBrush(body);
    p.setPen(QPen(Qt::white, 1.6));
    // Half the 1.6 pen lies outside the ellipse, so taking off 0.8 puts the rim's outer edge at r.
    p.drawEllipse(centre, r - 0.8, r - 0.8);

    QColor dot(Qt::white);
    dot.setAlphaF(0.85f);
    p.setPen(Qt::NoPen);
    p.setBrush(dot);
    const double dr = r * 0.42;
    p.drawEllipse(centre, dr, dr);
}

void LudoPawn::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_highlighted && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
}

}  // namespace kv::games
