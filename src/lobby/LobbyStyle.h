#pragma once

#include "lobby/RoomRecord.h"

#include <QColor>

namespace kv::lobby {

// The lobby's sizes and colours, written down once.
namespace LobbyStyle {

inline constexpr int kCardHeight = 74;
inline constexpr int kCardSideMargin = 14;
inline constexpr int kCardVerticalMargin = 6;
inline constexpr qreal kCardRadius = 26;
inline constexpr int kRowHeight = kCardHeight + 2 * kCardVerticalMargin;
inline constexpr int kListPadding = 10;

inline const QColor kBase{0x0B, 0x05, 0x18};
inline const QColor kGold{0xE3, 0xA0, 0x11};
inline const QColor kGoldLight{0xF7, 0xDE, 0x8B};
inline const QColor kGoldDark{0x8A, 0x5E, 0x06};
inline const QColor kSilverLight{0xF4, 0xF7, 0xFB};
inline const QColor kSilver{0xB0, 0xB7, 0xC3};
inline const QColor kSilverDark{0x6E, 0x77, 0x87};
inline const QColor kBronze{0xCD, 0x7F, 0x32};
inline const QColor kMedallionInside{0x1A, 0x10, 0x30};
inline const QColor kHintDark{0xA7, 0x9B, 0xC8};
inline const QColor kHintLight{0x6E, 0x62, 0x95};
inline const QColor kRetryButton{0x6D, 0x28, 0xF5};
inline const QColor kDarkPage{0x0B, 0x05, 0x18};
inline const QColor kFieldDark{0x14, 0x0C, 0x29};
inline const QColor kFieldLight{0xF1, 0xEC, 0xFA};
inline const QColor kTitleDark{0xF2, 0xEC, 0xFF};
inline const QColor kTitleLight{0x1F, 0x16, 0x37};

// One of the eight accent colours; any index, negative ones included, wraps around.
[[nodiscard]] QColor accentPalette(int index);
// a mixed toward b by t (0 = a, 1 = b).
[[nodiscard]] QColor mix(const QColor& a, const QColor& b, qreal t);
[[nodiscard]] QColor alpha(const QColor& c, qreal opacity);
// The colour of a room type: gold, silver or bronze.
[[nodiscard]] QColor typeColor(RoomType type);

}  // namespace LobbyStyle

}  // namespace kv::lobby
