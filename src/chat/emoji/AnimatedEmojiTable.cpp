/*
 * Turns a fixed list of codes into a table sorted by emoji and finds a code in it by binary
 * search. The table is built on first use and does not change afterwards, so the views that
 * codeOf() returns stay valid as long as the table does. animatedEmojiAsset() ties the steps
 * together: strip the variation selector, look up the code, build the path from it.
 */
#include "chat/emoji/AnimatedEmojiTable.h"

#include <algorithm>
#include <array>

namespace kv::chat {

namespace {

// Each code is also the name of its asset file, so its spelling has to match that file exactly.
// The array size must follow the list: too many codes do not compile, and too few leave null
// entries that yield no emoji.
constexpr std::array<const char*, 123> kCodes = {
    "U+1F192", "U+1F31A", "U+1F32D", "U+1F346", "U+1F34C", "U+1F353", "U+1F37E", "U+1F382", "U+1F383", "U+1F384",
    "U+1F385", "U+1F386", "U+1F388", "U+1F389", "U+1F38A", "U+1F3C6", "U+1F3F4_U+200D_U+2620", "U+1F433",
    "U+1F43E", "U+1F440", "U+1F445", "U+1F44B", "U+1F44C", "U+1F44D", "U+1F44E", "U+1F44F", "U+1F451",
    "U+1F468_U+200D_U+1F4BB", "U+1F46E_U+200D_U+2642", "U+1F47B", "U+1F47E", "U+1F483", "U+1F485", "U+1F48A",
    "U+1F48B", "U+1F48E", "U+1F490", "U+1F494", "U+1F498", "U+1F4A5", "U+1F4A9", "U+1F4AF", "U+1F4B8", "U+1F51D",
    "U+1F51E", "U+1F525", "U+1F54A", "U+1F57A", "U+1F595", "U+1F596", "U+1F5FF", "U+1F601", "U+1F602", "U+1F607",
    "U+1F608", "U+1F60A", "U+1F60D", "U+1F60E", "U+1F610", "U+1F618", "U+1F621", "U+1F622", "U+1F628", "U+1F62B",
    "U+1F62D", "U+1F631", "U+1F634", "U+1F635_U+200D_U+1F4AB", "U+1F648", "U+1F649", "U+1F64A", "U+1F64F",
    "U+1F90C", "U+1F90D", "U+1F90E", "U+1F911", "U+1F912", "U+1F913", "U+1F914", "U+1F915", "U+1F917", "U+1F918",
    "U+1F91D", "U+1F921", "U+1F923", "U+1F925", "U+1F926", "U+1F926_U+200D_U+2640", "U+1F926_U+200D_U+2642",
    "U+1F928", "U+1F929", "U+1F92A", "U+1F92C", "U+1F92D", "U+1F92E", "U+1F92F", "U+1F937", "U+1F937_U+200D_U+2640",
    "U+1F937_U+200D_U+2642", "U+1F970", "U+1F971", "U+1F973", "U+1F974", "U+1F975", "U+1F976", "U+1F984", "U+1FAA9",
    "U+1FAE0", "U+1FAE1", "U+1FAE6", "U+1FAE8", "U+1FAF5", "U+1FAF6", "U+2603", "U+261D", "U+26A1", "U+2705",
    "U+270C", "U+270D", "U+2728", "U+2744", "U+2764", "U+2764_U+200D_U+1F525",
};

constexpr char16_t kVariationSelector = 0xFE0F;

}  // namespace

std::optional<QString> AnimatedEmojiTable::emojiOfCode(QStringView code)
{
    QString out;
    for (QStringView part : code.tokenize(u'_')) {
        // Six characters are "U+" and four digits, so "U+ABC" is refused. An empty part fails here
        // too, which rejects a trailing or doubled "_".
        if (part.size() < 6 || !part.startsWith(u"U+"))
            return std::nullopt;
        bool ok = false;
        const uint cp = part.mid(2).toUInt(&ok, 16);
        // Surrogate values are not characters on their own, and Unicode ends at 0x10FFFF; one bad
        // part rejects the whole code.
        if (!ok || cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return std::nullopt;
        const char32_t one = cp;
        // A code point above 0xFFFF becomes two UTF-16 units, so "U+1F3F4_U+200D_U+2620" gives a
        // string of length 2 + 1 + 1 = 4.
        out.append(QString::fromUcs4(&one, 1));
    }
    if (out.isEmpty())
        return std::nullopt;
    return out;
}

AnimatedEmojiTable::AnimatedEmojiTable()
{
    m_entries.reserve(kCodes.size());
    for (const char* c : kCodes) {
        const QString code = QString::fromLatin1(c);
        const std::optional<QString> emoji = emojiOfCode(code);
        // Each code of the list must parse, since the emoji is dereferenced below with no further
        // check.
        Q_ASSERT(emoji);
        m_entries.push_back({*emoji, code});
        m_longest = std::max(m_longest, emoji->size());
    }
    // codeOf() searches with this same comparison; changing the order in one place only would make
    // its binary search miss entries.
    std::sort(m_entries.begin(), m_entries.end(),
              [](const Entry& a, const Entry& b) { return QStringView(a.emoji).compare(b.emoji) < 0; });
}

const AnimatedEmojiTable& AnimatedEmojiTable::instance()
{
    static const AnimatedEmojiTable table;
    return table;
}

std::optional<QStringView> AnimatedEmojiTable::codeOf(QStringView emoji) const
{
    const auto it = std::lower_bound(m_entries.begin(), m_entries.end(), emoji,
                                     [](const Entry& e, QStringView key) { return QStringView(e.emoji).compare(key) < 0; });
    // The search stops at the first entry not below the key, which for an unknown emoji is its
    // neighbour or the end, hence the test for equality.
    if (it == m_entries.end() || QStringView(it->emoji) != emoji)
        return std::nullopt;
    return QStringView(it->code);
}

QString stripVariationSelector(const QString& text)
{
    if (!text.contains(QChar(kVariationSelector)))
        return text;
    QString out = text;
    out.remove(QChar(kVariationSelector));
    return out;
}

std::optional<QString> animatedEmojiAsset(const QString& emoji)
{
    // The table's keys carry no variation selector, so U+2764 with or without U+FE0F leads to
    // "assets/emoji/U+2764.tgs". The caller puts the root in front.
    const QString key = stripVariationSelector(emoji);
    const std::optional<QStringView> code = AnimatedEmojiTable::instance().codeOf(key);
    if (!code)
        return std::nullopt;
    return QStringLiteral("assets/emoji/") + code->toString() + QStringLiteral(".tgs");
}

}  // namespace kv::chat
