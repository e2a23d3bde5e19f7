#pragma once

#include "core/ui/DecorativePainters.h"

namespace kv::core {

// The plate with the product name.
// Its rule for redrawing: never (it has nothing that changes).
struct BrandPlatePainter final {
    void paint(QPainter& p, const QRectF& r) const { paintBrandPlate(p, r); }
    [[nodiscard]] bool shouldRepaint(const BrandPlatePainter& /*old*/) const { return false; }
};

}  // namespace kv::core
