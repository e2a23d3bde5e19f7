#pragma once

#include "core/ui/DecorativePainters.h"

namespace kv::core {

// The silver shield.
// Its rule for redrawing: on every request.
struct SilverShieldEmblemPainter final {
    void paint(QPainter& p, const QRectF& r) const { paintSilverShieldEmblem(p, r); }
    [[nodiscard]] bool shouldRepaint(const SilverShieldEmblemPainter& /*old*/) const { return true; }
};

}  // namespace kv::core
