#pragma once

#include <QEasingCurve>
#include <QSizeF>
#include <QString>

namespace kv::core {
class FrameDesign;
}

namespace kv::chat {

// A line's time as local "HH:mm" (never seconds or a date).
[[nodiscard]] QString formatChatTime(qint64 tsMs);
// The gap after a line's avatar: 6 without a frame, growing with the frame's reach to 15.9.
[[nodiscard]] double chatNameGap(const core::FrameDesign* frame);
// The thumbnail box of a picture: 110 wide unless that makes it taller than 130, then 130
// high. Unusable sizes give the square box.
[[nodiscard]] QSizeF chatImageBox(double width, double height);
// The swipe's rubber band: how far a drag of d moves the line (approaches 56).
[[nodiscard]] double swipeShownOffset(double d);
// The ease-out of the chat's short animations (cubic 0, 0, 0.58, 1).
[[nodiscard]] QEasingCurve chatEaseOut();

}  // namespace kv::chat
