#pragma once

#include "lobby/RoomRecord.h"

#include <QColor>
#include <QRectF>

class QPainter;
class QPainterPath;

namespace kv::lobby {

// The lobby's card surfaces: the accent card (country tiles, More rows, royal rooms) and the
// plainer silver and bronze room cards.
namespace CardSurface {

// The card inside a list row: 14 px in from the sides, 6 px above and below.
[[nodiscard]] QRectF cardRect(const QRectF& row);
[[nodiscard]] QPainterPath outline(const QRectF& card);
// Gradient of accent mixed toward the base by 18 %, 62 %, 80 %; border at 55 %; glow at 28 %.
void paintAccent(QPainter& p, const QRectF& card, const QColor& accent);
// The room card of a type: royal uses the accent gradient with its own border and shadow.
void paintRoom(QPainter& p, const QRectF& card, RoomType type);
// A soft shadow approximated by a few widening layers (cheap enough for scrolling lists).
void paintShadow(QPainter& p, const QRectF& card, const QColor& colour, qreal blur, qreal dy);

}  // namespace CardSurface

}  // namespace kv::lobby
