#pragma once

#include "core/ui/DecorativePainters.h"

namespace kv::core {

// The crown before a royal member's name.
// Its rule for redrawing: never (it has nothing that changes).
struct NameCrownPainter final {
    void paint(QPainter& p, const QRectF& r) const { paintNameCrown(p, r); }
    [[nodiscard]] bool shouldRepaint(const NameCrownPainter& /*old*/) const { return false; }
};

}  // namespace kv::core
