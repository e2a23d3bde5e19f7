#pragma once

#include "core/ui/DecorativePainters.h"

namespace kv::core {

// A small plain gold crown.
// Its rule for redrawing: on every request.
struct SmallCrownPainter final {
    void paint(QPainter& p, const QRectF& r) const { paintSmallCrown(p, r); }
    [[nodiscard]] bool shouldRepaint(const SmallCrownPainter& /*old*/) const { return true; }
};

}  // namespace kv::core
