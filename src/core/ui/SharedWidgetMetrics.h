/*
 * Holds compile-time constants only, so a changed value takes effect when the code that uses it is
 * rebuilt.
 */
#pragma once

#include <QColor>

namespace kv::core {

// Sizes and colours of the shared widgets (header, tiles, badges, dialogs), written down once.
struct SharedWidgetMetrics {
    // Result dialog
    static constexpr int kDialogIcon = 34;
    static constexpr int kDialogGap = 12;
    static constexpr int kDialogText = 15;
    static constexpr int kDialogWidth = 320;
    // A QRgb reads 0xAARRGGBB: here alpha FF, red E5, green 39, blue 35. Each colour in this
    // struct has alpha FF, so it is opaque.
    static constexpr QRgb kErrorRed = 0xFFE53935;
    static constexpr QRgb kInfoBlue = 0xFF1E88E5;
    // Header
    static constexpr int kHeaderHeight = 66;
    static constexpr int kWordmarkSize = 24;
    static constexpr double kWordmarkSpacing = 3.5;
    static constexpr int kBrandMarkW = 30;
    static constexpr int kBrandMarkH = 13;
    static constexpr int kBackButton = 42;
    static constexpr int kBackIcon = 22;
    static constexpr int kBackInset = 14;
    static constexpr QRgb kLavender = 0xFFD9CCFF;
    // The three golds run from light to dark.
    static constexpr QRgb kGold1 = 0xFFFFE08A;
    static constexpr QRgb kGold2 = 0xFFF5B942;
    static constexpr QRgb kGold3 = 0xFFB7791F;
    // Menu tile
    static constexpr int kTileHeight = 74;
    static constexpr int kTileMarginX = 14;
    static constexpr int kTileMarginY = 6;
    static constexpr int kTileIcon = 30;
    static constexpr int kTileStartInset = 20;
    static constexpr int kTileEndInset = 18;
    static constexpr int kTileTitle = 16;
    // Keep this a double, as an int would cut 12.5 to 12.
    static constexpr double kTileSubtitle = 12.5;
    // PageBackdrop fills its base with this colour too, so a change here also alters the page
    // background.
    static constexpr QRgb kTileBase = 0xFF0E0B1A;
    // Badges
    static constexpr int kLogoSide = 58;
    // PageBackdrop writes this colour and the next as the literals 106, 76, 255 and 142, 92, 255,
    // so its glows do not follow a change here.
    static constexpr QRgb kPurple = 0xFF6A4CFF;
    static constexpr QRgb kViolet = 0xFF8E5CFF;
    static constexpr double kSupportText = 9.5;
    static constexpr QRgb kSlate1 = 0xFF475569;
    static constexpr QRgb kSlate2 = 0xFF334155;
    static constexpr QRgb kSlateEdge = 0xFF64748B;
    static constexpr QRgb kSlateText = 0xFFE2E8F0;
};

}  // namespace kv::core
