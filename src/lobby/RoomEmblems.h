#pragma once

#include "lobby/RoomRecord.h"

#include <QColor>
#include <QRectF>

class QPainter;

namespace kv::lobby {

// The badges drawn on room cards: the type medallion, the royal crown and the silver emblem.
namespace RoomEmblems {

// The royal crown emblem of the cosmetics painters.
void paintCrown(QPainter& p, const QRectF& square);
// The silver emblem of the cosmetics painters, filling the square.
void paintSilverEmblem(QPainter& p, const QRectF& square);
// The 46 px round badge of a room type: ring, dark inside and the type's icon or emblem.
void paintMedallion(QPainter& p, const QRectF& square, const QColor& typeColour, RoomType type, const QFont& base);

}  // namespace RoomEmblems

}  // namespace kv::lobby
