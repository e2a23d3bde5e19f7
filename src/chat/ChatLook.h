/*
 * Gathers the chat column's fixed measures, times and colours as compile-time constants, so that
 * drawing and timing code share one set of values. Nothing here runs or holds state. ChatFormat,
 * ChatFollowToBottom and ChatImageThumb put several of them into their calculations, so a changed
 * value can shift results well away from its own group.
 */
#pragma once

#include <QColor>

namespace kv::chat {

// Sizes (logical px) and colours of the room chat column, written down once.
struct ChatLook {
    // List
    static constexpr int kListPadH = 12;
    static constexpr int kListPadV = 6;
    static constexpr int kEmptyText = 13;
    // New-message pill
    static constexpr int kPillInset = 12;
    static constexpr int kPillRadius = 20;
    static constexpr int kPillPadH = 12;
    static constexpr int kPillPadV = 8;
    static constexpr int kPillIcon = 18;
    static constexpr int kPillGap = 4;
    static constexpr int kPillText = 13;
    // Times are whole milliseconds held as int, the type that QTimer and Qt's animations take.
    static constexpr int kPillScrollMs = 250;
    // Follow to the bottom
    static constexpr int kNearEndPx = 8;
    // ChatFollowToBottom steps every 16 ms, so this window spans about 20 frames.
    static constexpr int kFollowMs = 320;
    // Bubble row
    static constexpr double kRowPadH = 4;
    static constexpr double kRowPadV = 2;
    static constexpr double kAvatarTopInset = 2;
    static constexpr QRgb kMentionTeal = 0xFF009688;
    static constexpr double kMentionFill = 0.10;
    static constexpr double kMentionEdge = 0.55;
    static constexpr double kMentionBorder = 1.4;
    static constexpr double kMentionRadius = 10;
    static constexpr double kMentionPadH = 2;
    static constexpr double kMentionPadV = 1;
    // Bubble looks
    static constexpr double kRoyalBorder = 1.3;
    static constexpr double kRoyalBorderAlpha = 0.65;
    static constexpr double kRoyalShadowAlpha = 0.32;
    static constexpr double kSupportBorder = 1.2;
    static constexpr double kSupportBorderAlpha = 0.55;
    static constexpr double kSupportShadowAlpha = 0.22;
    static constexpr double kLookShadowBlur = 8;
    static constexpr double kPlainShadowAlpha = 0.18;
    static constexpr double kPlainShadowBlur = 4;
    static constexpr double kShadowDy = 2;
    // Content
    static constexpr double kNameText = 15;
    static constexpr double kTimeText = 11;
    static constexpr double kBadgeGap = 6;
    static constexpr double kTimeGap = 8;
    static constexpr double kDividerHeight = 5;
    static constexpr double kDividerThickness = 0.7;
    static constexpr double kBodyText = 14;
    static constexpr QRgb kSupportText = 0xFFE8F0F6;
    static constexpr double kRoyalPanelAlpha = 0.70;
    static constexpr double kRoyalPanelRadius = 8;
    static constexpr double kRoyalPanelLeft = 7, kRoyalPanelTop = 4, kRoyalPanelRight = 7, kRoyalPanelBottom = 5;
    static constexpr double kRoyalPanelAbove = 2;
    // Reply quote
    static constexpr double kQuoteRadius = 6;
    static constexpr double kQuoteEdge = 2.5;
    static constexpr double kQuotePadH = 6;
    static constexpr double kQuotePadV = 3;
    static constexpr double kQuoteBelow = 4;
    static constexpr double kQuoteName = 11;
    static constexpr double kQuoteText = 12;
    static constexpr int kQuoteNameLines = 2;
    static constexpr int kQuoteTextLines = 4;
    // Picture thumbnail
    static constexpr double kThumbWidth = 110;
    // Takes over in chatImageBox when width / height is below 110 / 130, about 0.85; a square
    // picture stays at 110 by 110.
    static constexpr double kThumbMaxHeight = 130;
    // Rounds the placeholder as well as the picture, since ChatImageThumb sets the clip before it
    // knows which of them it will draw.
    static constexpr double kThumbRadius = 10;
    static constexpr double kThumbAbove = 4;
    static constexpr double kThumbBelow = 2;
    // Measured from the box's bottom and end edges to the disc, not to the icon inside it.
    static constexpr double kThumbBadgeInset = 4;
    // Counts twice in the disc's side and is then taken off each edge again for the icon, so a
    // larger pad grows the disc and leaves the icon at 13.
    static constexpr double kThumbBadgePad = 3;
    static constexpr double kThumbBadgeIcon = 13;
    static constexpr double kExpiredIcon = 24;
    static constexpr double kExpiredGap = 2;
    static constexpr double kExpiredText = 10;
    // The viewer decodes at most this many pixels on a side.
    static constexpr int kViewerMaxSide = 4096;
    static constexpr double kViewerMaxZoom = 5;
    // Swipe to reply
    static constexpr double kSwipeBand = 56;
    // swipeShownOffset gives 31.5 for a drag of 72 and about 37.7 for one of 115.2; it nears the
    // band of 56 only for very long drags.
    static constexpr double kSwipeFire = 72;
    // This is 1.6 times the 72 above, but written out, so it does not follow a change there.
    static constexpr double kSwipeCap = 115.2;
    static constexpr int kSwipeBackMs = 180;
    static constexpr double kSwipeIcon = 20;
    static constexpr double kSwipeIconInset = 10;
    static constexpr QRgb kSwipeGrey = 0xFF757575;
    // Long press
    static constexpr int kLongPressMs = 500;
    static constexpr int kCopySnackMs = 900;
    static constexpr int kStillPx = 8;
    // System lines
    static constexpr QRgb kBanRed = 0xFFD32F2F;
    // The leading 0xFF makes this colour opaque, unlike the three that start with 0x59 below.
    static constexpr QRgb kKickOrange = 0xFFF57C00;
    static constexpr QRgb kMicBlue = 0xFF1E88E5;
    // The alpha sits in the top byte: 0x59 is 89 of 255. QColor's constructor from a QRgb ignores
    // it and gives an opaque colour, so a translucent fill needs QColor::fromRgba.
    static constexpr QRgb kClearAmber = 0x59FFCA28;  // 35 %
    static constexpr QRgb kJoinGreen = 0x5981C784;   // 35 %
    static constexpr QRgb kLeaveRed = 0x59E57373;    // 35 %
    static constexpr double kSysRadius = 16;
    static constexpr double kSysPadH = 16;
    static constexpr double kSysPadV = 8;
    static constexpr double kSysText = 15;
    static constexpr int kSysLines = 2;
    static constexpr double kSysOuterH = 16;
    static constexpr double kSysOuterV = 6;
    // Welcome card
    static constexpr QRgb kWelcomeAmber = 0xFFFFB300;
    static constexpr double kWelcomeRadius = 16;
    static constexpr double kWelcomePadH = 16;
    static constexpr double kWelcomePadV = 12;
    static constexpr double kWelcomeWave = 18;
    static constexpr double kWelcomeText = 15;
    static constexpr double kWelcomeOuterH = 16;
    static constexpr double kWelcomeOuterV = 8;
    // The ease-out curve of the pill's scroll and the swipe's spring.
    static constexpr double kEaseX1 = 0.0, kEaseY1 = 0.0, kEaseX2 = 0.58, kEaseY2 = 1.0;
};

}  // namespace kv::chat
