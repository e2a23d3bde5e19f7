#pragma once

#include "core/ui/DecorativePainters.h"

namespace kv::core {

// The red slash across a muted microphone.
// Its rule for redrawing: on every request.
struct MutedSlashPainter final {
    void paint(QPainter& p, const QRectF& r) const { paintMutedSlash(p, r); }
    [[nodiscard]] bool shouldRepaint(const MutedSlashPainter& /*old*/) const { return true; }
};

}  // namespace kv::core
