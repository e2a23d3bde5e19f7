#pragma once

#include <QRectF>

class QPainter;

namespace kv::core {

// The profile screens' foreground ornament: a thin gold arc over each upper corner with a
// sparkle travelling along it. phase (0 to 1) places the sparkle, glow (0 to 1) is the arcs'
// strength, fade (0 to 1) dims the whole as the page scrolls away from the header.
struct ProfileDecorationPainter final {
    qreal phase = 0;
    qreal glow = 1;
    qreal fade = 0;

    void paint(QPainter& p, const QRectF& r) const;
    [[nodiscard]] bool shouldRepaint(const ProfileDecorationPainter& old) const
    {
        return phase != old.phase || glow != old.glow || fade != old.fade;
    }
};

}  // namespace kv::core
