#pragma once

class QPainter;
class QRectF;

namespace kv::room {

// The moderator's red slash over a blocked control or badge.
struct SlashOverlayPainter final {
    void paint(QPainter& p, const QRectF& square) const;
};

}  // namespace kv::room
