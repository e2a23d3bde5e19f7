#pragma once

#include "core/ui/DecorativePainters.h"

namespace kv::core {

// The moving light band of royal cards and tiles at position t (0 to 1) in colour c.
// Its rule for redrawing: when t differs from the old t.
struct ShimmerPainter final {
    qreal t = 0;
    QColor c = QColor(Qt::white);

    void paint(QPainter& p, const QRectF& r) const { paintShimmer(p, r, t, c); }
    [[nodiscard]] bool shouldRepaint(const ShimmerPainter& old) const { return t != old.t; }
};

}  // namespace kv::core
