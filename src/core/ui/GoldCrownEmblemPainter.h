#pragma once

#include "core/ui/DecorativePainters.h"

namespace kv::core {

// The gold crown with gems.
// Its rule for redrawing: on every request.
struct GoldCrownEmblemPainter final {
    void paint(QPainter& p, const QRectF& r) const { paintGoldCrownEmblem(p, r); }
    [[nodiscard]] bool shouldRepaint(const GoldCrownEmblemPainter& /*old*/) const { return true; }
};

}  // namespace kv::core
