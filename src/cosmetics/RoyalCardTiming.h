#pragma once

#include <chrono>
#include <optional>

namespace kv::cosmetics {

// The royal card's motion as pure functions of the time since it was shown.
class RoyalCardTiming final {
public:
    // entryMs, 5000 without one, never below 1400.
    [[nodiscard]] static std::chrono::milliseconds duration(std::optional<int> entryMs);
    // Sideways offset as a fraction of the card's width: 1 (off to the right) -> 0 -> -1 (left).
    [[nodiscard]] static double slide(std::chrono::milliseconds t, std::chrono::milliseconds d);
    // Opacity 0 -> 1 -> 0.
    [[nodiscard]] static double fade(std::chrono::milliseconds t, std::chrono::milliseconds d);
};

}  // namespace kv::cosmetics
