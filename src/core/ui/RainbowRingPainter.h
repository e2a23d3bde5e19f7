#pragma once

#include "core/ui/DecorativePainters.h"

namespace kv::core {

// The turning ring around the microphone countdown, t from a repeating animation.
// Its rule for redrawing: when t differs from the old t.
struct RainbowRingPainter final {
    qreal t = 0;

    void paint(QPainter& p, const QRectF& r) const { paintRainbowRing(p, r, t); }
    [[nodiscard]] bool shouldRepaint(const RainbowRingPainter& old) const { return t != old.t; }
};

}  // namespace kv::core
