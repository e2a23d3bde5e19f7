#pragma once

class QPainter;
class QRectF;

namespace kv::cosmetics {
struct RoyalStyle;
}

namespace kv::room {

// The background of a royal member's row: the style's gradient and border, two glow discs,
// its pattern at 0.42 and the moving light band at (pulse + phase) mod 1.
struct RoyalParticipantCard final {
    static constexpr double kRadius = 10;
    static constexpr double kPatternOpacity = 0.42;
    static void paint(QPainter& p, const QRectF& card, const cosmetics::RoyalStyle& style, double pulse, double phase);
};

}  // namespace kv::room
