#pragma once

#include "core/ui/DecorativePainters.h"

namespace kv::core {

// The shield before a support member's name.
// Its rule for redrawing: never (it has nothing that changes).
struct SupportBadgePainter final {
    void paint(QPainter& p, const QRectF& r) const { paintSupportBadge(p, r); }
    [[nodiscard]] bool shouldRepaint(const SupportBadgePainter& /*old*/) const { return false; }
};

}  // namespace kv::core
