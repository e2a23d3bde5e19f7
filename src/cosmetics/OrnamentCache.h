#pragma once

#include <QRectF>

class QPainter;

namespace kv::cosmetics {

// The crown and the shield before names, painted once per size and screen scale and then
// copied: their soft shadows and gradients cost far more than the copy, and a list repaints
// every row's ornament each frame while a name shimmers.
class OrnamentCache final {
public:
    enum class Kind { nameCrown, supportShield };
    static void draw(QPainter& p, const QRectF& rect, Kind kind);
};

}  // namespace kv::cosmetics
