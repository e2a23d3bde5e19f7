#pragma once

#include <QPointF>

class QPainter;

namespace kv::lobby {

// A four-pointed glint whose inner points are turned 1.2 rad past the outer ones (the swirl).
void paintSparkle(QPainter& p, QPointF centre, qreal radius);

}  // namespace kv::lobby
