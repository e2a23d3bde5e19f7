#pragma once

#include <QColor>

#include <array>

namespace kv::admin {

// The 32 colours offered for the welcome card and its text, all opaque, in the order shown.
// There is no white: white text is the default.
struct WelcomeColorPalette {
    static constexpr std::array<QRgb, 32> colors{
        0xFF000000, 0xFF424242, 0xFF9E9E9E, 0xFFD32F2F, 0xFFE53935, 0xFFF4511E, 0xFFF57C00, 0xFFFF8F00,
        0xFFFBC02D, 0xFFC0CA33, 0xFF7CB342, 0xFF43A047, 0xFF00897B, 0xFF00ACC1, 0xFF039BE5, 0xFF1E88E5,
        0xFF3949AB, 0xFF5E35B1, 0xFF8E24AA, 0xFFD81B60, 0xFFEC407A, 0xFFAD1457, 0xFF6D4C41, 0xFF546E7A,
        0xFF1565C0, 0xFF00695C, 0xFF2E7D32, 0xFF4E342E, 0xFFB71C1C, 0xFF880E4F, 0xFF4A148C, 0xFF311B92};
    static constexpr QRgb defaultCard = 0xFFFFB300;
    static constexpr QRgb defaultText = 0xFFFFFFFF;
};

}  // namespace kv::admin
