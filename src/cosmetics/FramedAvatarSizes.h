#pragma once

namespace kv::core {
class FrameDesign;
}

namespace kv::cosmetics {

// How the room's views size a framed member picture (nullptr: no frame).
// Participant tile: r = clamp(extent x 20, 20, 32), fitInside and allowOverflow on.
[[nodiscard]] double tileAvatarRadius(const core::FrameDesign* design);
// Chat message bubble: r = clamp(extent x 18, 18, 26), both flags on.
[[nodiscard]] double bubbleAvatarRadius(const core::FrameDesign* design);
// The bubble's inset of the sender's name: 6, more beside a frame reaching far to the side.
[[nodiscard]] double bubbleNameInset(const core::FrameDesign* design);

}  // namespace kv::cosmetics
