/*
 * Supplies the colour arithmetic behind the lobby's painting: a wrapping palette, blending,
 * opacity and the room type colours. The functions keep no changing state and return new colours,
 * leaving their arguments untouched.
 */
#include "lobby/LobbyStyle.h"

namespace kv::lobby::LobbyStyle {

QColor accentPalette(int index)
{
    static const QColor kPalette[8] = {QColor(0xB4, 0x26, 0xB0), QColor(0x25, 0x63, 0xEB), QColor(0x0D, 0x94, 0x88),
                                       QColor(0xD9, 0x77, 0x06), QColor(0x7C, 0x3A, 0xED), QColor(0x02, 0x84, 0xC7),
                                       QColor(0xDB, 0x27, 0x77), QColor(0x05, 0x96, 0x69)};
    // The remainder of a negative index is negative in C++, so 8 is added before the second
    // modulo: -1 gives 7.
    return kPalette[((index % 8) + 8) % 8];
}

QColor mix(const QColor& a, const QColor& b, qreal t)
{
    // Adding 0.5 rounds to the nearest step, so halfway from 0 to 255 is 128. t has to stay within
    // 0..1 to keep channels in range.
    auto lerp = [t](int x, int y) { return int(x + (y - x) * t + 0.5); };
    return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()),
                  lerp(a.alpha(), b.alpha()));
}

QColor alpha(const QColor& c, qreal opacity)
{
    // Replaces the colour's own alpha rather than multiplying it.
    QColor out = c;
    out.setAlphaF(float(opacity));
    return out;
}

QColor typeColor(RoomType type)
{
    switch (type) {
    case RoomType::royal: return kGold;
    case RoomType::silver: return kSilver;
    case RoomType::bronze: break;
    }
    return kBronze;
}

}  // namespace kv::lobby::LobbyStyle
