#pragma once

#include <QRgb>

namespace kv::games {

// The colours the game views carry as meaning: one place for them.
namespace palette {
inline constexpr QRgb gold = 0xFFE3A011;
inline constexpr QRgb paleGold = 0xFFF7DE8B;
inline constexpr QRgb green = 0xFF35C759;
inline constexpr QRgb red = 0xFFFF5252;
inline constexpr QRgb cardRed = 0xFFD11A2A;
inline constexpr QRgb cardDark = 0xFF1A1A2A;
inline constexpr QRgb backTop = 0xFF1E3A5F;
inline constexpr QRgb backBottom = 0xFF0E1F38;
inline constexpr QRgb backFrame = 0x66A9C7E8;
inline constexpr QRgb backDiamond = 0x88A9C7E8;
inline constexpr QRgb cyan = 0xFF00E5FF;
inline constexpr QRgb cyanHalo = 0x5500E5FF;
inline constexpr QRgb burst[6] = {0xFFF7DE8B, 0xFFE3A011, 0xFF35C759, 0xFFFF5252, 0xFF4FC3F7, 0xFFBA68C8};
}  // namespace palette

}  // namespace kv::games
