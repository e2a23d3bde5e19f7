#pragma once

#include <QColor>

#include <array>

namespace kv::admin {

// The bar colours editor's 30 swatches, all opaque, in the order they are shown.
struct BarColorPalette {
    static constexpr std::array<QRgb, 30> colors{
        0xFF1E88E5, 0xFF1565C0, 0xFF0D47A1, 0xFF283593, 0xFF4527A0, 0xFF6A1B9A, 0xFF8E24AA, 0xFFAD1457,
        0xFFC2185B, 0xFFD81B60, 0xFFE53935, 0xFFC62828, 0xFFB71C1C, 0xFFD84315, 0xFFEF6C00, 0xFFF9A825,
        0xFFF57F17, 0xFF9E9D24, 0xFF827717, 0xFF558B2F, 0xFF2E7D32, 0xFF1B5E20, 0xFF00695C, 0xFF00838F,
        0xFF006064, 0xFF37474F, 0xFF263238, 0xFF424242, 0xFF212121, 0xFF000000};
    static constexpr QRgb white = 0xFFFFFFFF;
    static constexpr QRgb black = 0xFF000000;
};

}  // namespace kv::admin
