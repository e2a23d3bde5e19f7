#pragma once

#include "core/ui/DecorativePainters.h"

namespace kv::core {

// The royal-menu button's icon; callers set the flag (the lit form).
// Its rule for redrawing: never (it has nothing that changes).
struct RoyalMenuIconPainter final {
    bool flag = true;

    void paint(QPainter& p, const QRectF& r) const { paintRoyalMenuIcon(p, r, flag); }
    [[nodiscard]] bool shouldRepaint(const RoyalMenuIconPainter& /*old*/) const { return false; }
};

}  // namespace kv::core
