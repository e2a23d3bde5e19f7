#pragma once

#include <QPainter>
#include <QPointF>

namespace kv::core {

// A four-pointed glint: eight points, the inner ones turned 1.2 rad past their outer point
// (which swirls it); white at 90 % opacity.
void paintSparkle(QPainter& p, QPointF centre, qreal radius);

}  // namespace kv::core
