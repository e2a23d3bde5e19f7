#pragma once

#include <QPointF>

class QPainter;

namespace kv::core {

// A four-ray swirled star in white at 90 %: the glint of the gold emblems.
void paintSparkle(QPainter& painter, QPointF centre, double radius);

}  // namespace kv::core
