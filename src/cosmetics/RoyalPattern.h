#pragma once

namespace kv::cosmetics {

// The twelve line patterns of the royal card designs, by index 0 to 11.
enum class RoyalPattern {
    rays,         // 0: a fan of rays from the top-right corner
    diamonds,     // 1: a diamond grid
    waves,        // 2: four waves
    sparkles,     // 3: stars and dots
    quatrefoils,  // 4
    chevrons,     // 5
    crosses,      // 6: crosses with dots
    honeycomb,    // 7
    scales,       // 8
    ribbons,      // 9: six waves
    rosettes,     // 10
    hatching,     // 11: thin diagonal lines
};

inline constexpr int kRoyalPatternCount = 12;

}  // namespace kv::cosmetics
