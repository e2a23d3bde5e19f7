#pragma once

#include "core/ui/DecorativePainters.h"

namespace kv::core {

// The gold coin with a crown and a purple plus.
// Its rule for redrawing: on every request.
struct RoyalMedallionPainter final {
    void paint(QPainter& p, const QRectF& r) const { paintRoyalMedallion(p, r); }
    [[nodiscard]] bool shouldRepaint(const RoyalMedallionPainter& /*old*/) const { return true; }
};

}  // namespace kv::core
