/*
 * Paints card backgrounds in two passes: a soft shadow, then a rounded rectangle filled with a
 * left-to-right gradient from the card's colour toward the lobby's base colour. The accent card
 * and the room cards share the same two helpers and differ only in stops, border and shadow. The
 * painter's pen and brush stay changed afterwards, so a caller that needs its own must save and
 * restore them.
 */
#include "lobby/CardSurface.h"

#include "lobby/LobbyStyle.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace kv::lobby::CardSurface {

using namespace LobbyStyle;

QRectF cardRect(const QRectF& row)
{
    return row.adjusted(kCardSideMargin, kCardVerticalMargin, -kCardSideMargin, -kCardVerticalMargin);
}

QPainterPath outline(const QRectF& card)
{
    QPainterPath path;
    path.addRoundedRect(card, kCardRadius, kCardRadius);
    return path;
}

void paintShadow(QPainter& p, const QRectF& card, const QColor& colour, qreal blur, qreal dy)
{
    constexpr int kLayers = 3;
    p.setPen(Qt::NoPen);
    // Widest layer first: a blur of 16 grows the card by 8, 5.33 and 2.67 px, so the layers
    // overlap most, and look darkest, close to the card.
    for (int i = kLayers; i >= 1; --i) {
        const qreal grow = blur * i / (2.0 * kLayers);
        QColor c = colour;
        // Each layer carries a third of the opacity. For 0.28 that is about 0.093, and three
        // overlapping layers build up to about 0.25.
        c.setAlphaF(float(colour.alphaF() / kLayers));
        p.setBrush(c);
        // The radius grows with the rectangle, which keeps the corners concentric with the card's.
        p.drawRoundedRect(card.adjusted(-grow, -grow + dy, grow, grow + dy), kCardRadius + grow, kCardRadius + grow);
    }
}

namespace {
void paintGradient(QPainter& p, const QRectF& card, const QColor& c, std::initializer_list<std::pair<qreal, qreal>> stops,
                   const QColor& border, qreal borderWidth)
{
    QLinearGradient g(card.topLeft(), card.topRight());
    for (const auto& [at, toward] : stops)
        g.setColorAt(at, mix(c, kBase, toward));
    p.setPen(QPen(border, borderWidth));
    p.setBrush(g);
    p.drawRoundedRect(card, kCardRadius, kCardRadius);
}
}  // namespace

void paintAccent(QPainter& p, const QRectF& card, const QColor& accent)
{
    paintShadow(p, card, alpha(accent, 0.28), 16, 5);
    paintGradient(p, card, accent, {{0, 0.18}, {0.55, 0.62}, {1, 0.80}}, alpha(accent, 0.55), 1.2);
}

void paintRoom(QPainter& p, const QRectF& card, RoomType type)
{
    const QColor b = typeColor(type);
    if (type == RoomType::royal) {
        paintShadow(p, card, alpha(b, 0.30), 16, 4);
        paintGradient(p, card, b, {{0, 0.18}, {0.55, 0.62}, {1, 0.80}}, alpha(b, 0.60), 1.4);
    } else {
        // Types other than royal start 68 % toward the base and get half the blur, so they look
        // flatter.
        paintShadow(p, card, alpha(b, 0.12), 8, 4);
        paintGradient(p, card, b, {{0, 0.68}, {1, 0.86}}, alpha(b, 0.38), 1.0);
    }
}

}  // namespace kv::lobby::CardSurface
