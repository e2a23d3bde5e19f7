#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <span>

namespace kv::chat {

// The emoji that have an animation of their own, keyed by their code points without U+FE0F.
// A code names each one: its code points as "U+" and at least four upper-case hex digits,
// joined with "_" ("U+1F3F4_U+200D_U+2620").
class AnimatedEmojiTable final {
public:
    struct Entry {
        QString emoji;  // code points, no U+FE0F
        QString code;
    };

    [[nodiscard]] static const AnimatedEmojiTable& instance();

    // The code of an emoji already stripped of U+FE0F; none when the table lacks it.
    [[nodiscard]] std::optional<QStringView> codeOf(QStringView emoji) const;
    [[nodiscard]] bool contains(QStringView emoji) const { return codeOf(emoji).has_value(); }
    // Every entry, ordered by emoji (UTF-16 order).
    [[nodiscard]] std::span<const Entry> entries() const { return m_entries; }
    // The longest emoji of the table, in UTF-16 code units.
    [[nodiscard]] qsizetype longestEmoji() const { return m_longest; }

    // The emoji a code names ("U+2764" -> "❤"); none for a malformed code.
    [[nodiscard]] static std::optional<QString> emojiOfCode(QStringView code);

private:
    AnimatedEmojiTable();

    std::vector<Entry> m_entries;
    qsizetype m_longest = 0;
};

// The text with every U+FE0F removed.
[[nodiscard]] QString stripVariationSelector(const QString& text);

// "assets/emoji/" + code + ".tgs" for an emoji of the table (U+FE0F ignored); none otherwise.
[[nodiscard]] std::optional<QString> animatedEmojiAsset(const QString& emoji);

}  // namespace kv::chat
