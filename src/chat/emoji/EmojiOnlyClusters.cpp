#include "chat/emoji/EmojiOnlyClusters.h"

#include "chat/emoji/AnimatedEmojiTable.h"

#include <QTextBoundaryFinder>

#include <array>

namespace kv::chat {

namespace {

constexpr qsizetype kMaxClusters = 3;
// Room for three of the table's longest emoji; a longer stripped line cannot be three of them.
constexpr qsizetype kBufferChars = 24;
constexpr char16_t kZeroWidthJoiner = 0x200D;
constexpr char16_t kVariationSelector = 0xFE0F;

}  // namespace

std::optional<QStringList> emojiOnlyClusters(const QString& text)
{
    const AnimatedEmojiTable& table = AnimatedEmojiTable::instance();
    const qsizetype limit = std::min(kBufferChars, kMaxClusters * table.longestEmoji());
    std::array<QChar, kBufferChars> chars{};
    qsizetype length = 0;
    for (QChar c : QStringView(text).trimmed()) {
        if (c == u' ' || c.unicode() == kVariationSelector)
            continue;
        if (length == limit)
            return std::nullopt;
        chars[length++] = c;
    }
    if (length == 0)
        return std::nullopt;

    // The finder's attributes live here too, so it allocates nothing of its own.
    std::array<unsigned char, (kBufferChars + 1) * 8> attributes{};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, chars.data(), length, attributes.data(),
                               qsizetype(attributes.size()));
    std::array<QStringView, kMaxClusters> clusters;
    qsizetype count = 0;
    qsizetype start = 0;
    for (qsizetype pos = finder.toNextBoundary(); pos > 0; pos = finder.toNextBoundary()) {
        // Emoji joined with U+200D are one picture, whatever the finder of this Qt says.
        if (pos < length && (chars[pos - 1].unicode() == kZeroWidthJoiner || chars[pos].unicode() == kZeroWidthJoiner))
            continue;
        if (count == kMaxClusters)
            return std::nullopt;
        const QStringView cluster(chars.data() + start, pos - start);
        if (!table.contains(cluster))
            return std::nullopt;
        clusters[count++] = cluster;
        start = pos;
    }
    if (start != length || count == 0)
        return std::nullopt;
    QStringList out;
    out.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        out.append(clusters[i].toString());
    return out;
}

}  // namespace kv::chat
