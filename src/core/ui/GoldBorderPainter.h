#pragma once

#include "core/ui/DecorativePainters.h"

namespace kv::core {

// A gold rounded border: corner radius r, stroke width sw, opacity o.
// Its rule for redrawing: on every request.
struct GoldBorderPainter final {
    qreal r = 0;
    qreal sw = 1;
    qreal o = 1;

    void paint(QPainter& p, const QRectF& rect) const { paintGoldBorder(p, rect, this->r, sw, o); }
    [[nodiscard]] bool shouldRepaint(const GoldBorderPainter& /*old*/) const { return true; }
};

}  // namespace kv::core
