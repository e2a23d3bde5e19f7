/*
 * Compile-time sizes, time spans, limits and colours sit in one struct without state, so code that
 * shares a constant cannot drift apart.
 */
#pragma once

#include <QColor>

namespace kv::profile {

// The profile pages' sizes and colours, written down once.
struct ProfileLook {
    static constexpr int kHeaderHeight = 210;
    static constexpr double kAvatarRadius = 40;
    static constexpr int kAvatarBelowCover = 26;  // the avatar's centre below the cover's bottom
    static constexpr int kStarCount = 70;
    static constexpr int kStoryRingMs = 5000;
    static constexpr int kAlbumStripHeight = 96;
    // 8 less than kAlbumStripHeight; keep it the smaller of the two when changing either, or a
    // tile outgrows its strip.
    static constexpr int kAlbumTile = 88;
    static constexpr int kAlbumStripCount = 10;
    static constexpr int kPostThumb = 100;
    static constexpr int kReplyIndent = 34;
    static constexpr int kAlbumColumns = 3;
    static constexpr int kAlbumSpacing = 6;
    static constexpr int kBioLimit = 500;
    static constexpr int kLongPressMs = 500;
    static constexpr int kSnackMs = 4000;
    static constexpr int kStoryTextLimit = 300;
    static constexpr int kStoryPreviewHeight = 180;
    // A QRgb is laid out as 0xAARRGGBB, so the leading FF makes each of these colours fully
    // opaque.
    static constexpr QRgb kGoldLight = 0xFFFFE082;
    static constexpr QRgb kGold = 0xFFFFC107;
    static constexpr QRgb kGoldDeep = 0xFFB8860B;
    static constexpr QRgb kHeart = 0xFFE53935;
    static constexpr QRgb kGrey = 0xFF9E9E9E;
};

}  // namespace kv::profile
