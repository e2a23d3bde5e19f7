#pragma once

#include "core/ui/DecorativePainters.h"

namespace kv::core {

// The sky behind the profile header: n stars, the same for the same n and size.
// Its rule for redrawing: never (it has nothing that changes).
struct StarfieldPainter final {
    int n = 0;

    void paint(QPainter& p, const QRectF& r) const { paintStarfield(p, r, n); }
    [[nodiscard]] bool shouldRepaint(const StarfieldPainter& /*old*/) const { return false; }
};

}  // namespace kv::core
