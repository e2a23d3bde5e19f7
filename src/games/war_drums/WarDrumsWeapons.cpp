/*
 * Resolves weapon ids to an emoji or a picture path. All lookups go through indexOf, which turns
 * an id into a number from 1 to 42 or 0 for anything else, so they agree on which ids exist.
 */
#include "games/war_drums/WarDrumsWeapons.h"

namespace kv::games {

namespace {
// Order matters: entry n - 1 belongs to weapon n, so "w01" is the first.
const char* const kEmoji[weapons::kCount] = {
    "😷", "☁️", "🏴‍☠️", "🌿", "🚢", "🚀", "💨", "👢", "🪨", "🤲", "⛴️", "📌", "☢️", "🔫",
    "✈️", "🐪", "🛩️", "🎲", "🛡️", "🛫", "🗡️", "🛢️", "🐍", "🤿", "⚓", "🛳️", "🗿", "🚀",
    "💣", "🛬", "🎯", "🦂", "💥", "⛓️", "🚀", "🦠", "🚁", "💉", "✈️", "🪢", "🏹", "🐴"};

// QChar::isDigit would also accept digits of other scripts, which would break the subtraction of
// '0' in indexOf.
bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// 1..42 for "w01".."w42" exactly, else 0.
int indexOf(const QString& id)
{
    if (id.size() != 3 || id.at(0) != QLatin1Char('w') || !isAsciiDigit(id.at(1)) || !isAsciiDigit(id.at(2)))
        return 0;
    // "w07" gives 0 * 10 + 7 = 7; "w00" and "w43" have the right shape but fall outside the range
    // and give 0.
    const int n = (id.at(1).unicode() - '0') * 10 + (id.at(2).unicode() - '0');
    return n >= 1 && n <= weapons::kCount ? n : 0;
}
}  // namespace

bool isKnownWeapon(const QString& id) { return indexOf(id) != 0; }

std::optional<QString> weaponAssetPath(const QString& id)
{
    const int n = indexOf(id);
    // "w07" becomes ":/games/war_drums/weapons/w07.webp", padded to two digits.
    if (n == 0)
        return std::nullopt;
    // Built from the number, not the text that came in.
    return QString::fromLatin1(weapons::kAssetFolder) + QStringLiteral("w%1.webp").arg(n, 2, 10, QLatin1Char('0'));
}

QString weaponEmoji(const QString& id)
{
    const int n = indexOf(id);
    return QString::fromUtf8(n == 0 ? weapons::kUnknown : kEmoji[n - 1]);
}

QStringList weaponIds()
{
    QStringList ids;
    for (int n = 1; n <= weapons::kCount; ++n)
        ids.append(QStringLiteral("w%1").arg(n, 2, 10, QLatin1Char('0')));
    return ids;
}

}  // namespace kv::games
