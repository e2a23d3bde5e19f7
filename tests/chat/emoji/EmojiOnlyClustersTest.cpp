/*
 * Pins down which chat lines count as emoji only, and the table that decides it. emojiOnlyClusters
 * gives the one to three table emoji of a line without their variation selectors, or no value, in
 * which case the line stays text. AnimatedEmojiTable ties an emoji to a code such as U+2764, and
 * animatedEmojiAsset turns an emoji into the path of its file. The table's entries are also fed
 * back through the line splitter, so the two cannot drift apart unnoticed.
 */
#include "chat/emoji/AnimatedEmojiTable.h"
#include "chat/emoji/EmojiOnlyClusters.h"

#include <QSet>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using chat::AnimatedEmojiTable;
using chat::animatedEmojiAsset;
using chat::emojiOnlyClusters;
using chat::stripVariationSelector;

struct ClusterCase {
    const char* name;
    const char* text;                // UTF-8
    std::vector<const char*> expect;  // empty: the line stays text
};

void PrintTo(const ClusterCase& c, std::ostream* os) { *os << c.name; }

class EmojiOnlyLine : public ::testing::TestWithParam<ClusterCase> {};

TEST_P(EmojiOnlyLine, GivesTheEmojiOrNothing)
{
    const ClusterCase& c = GetParam();
    const std::optional<QStringList> got = emojiOnlyClusters(QString::fromUtf8(c.text));
    if (c.expect.empty()) {
        EXPECT_FALSE(got.has_value()) << got.value_or(QStringList()).join(u'|').toStdString();
        return;
    }
    ASSERT_TRUE(got.has_value());
    QStringList want;
    for (const char* e : c.expect)
        want.append(QString::fromUtf8(e));
    EXPECT_EQ(*got, want);
}

// The limit of three counts pictures, not code points: ZwjEntriesSideBySide has nine code points
// once its selectors are gone, yet gives three clusters. A joined sequence must win over its
// parts, so heart, joiner and fire come out as one entry although the heart and the fire are
// entries too. Spaces between and around emoji are skipped, but a newline between them makes the
// line text. One foreign character, a skin tone or a stray joiner spoils the whole line. A line
// with nothing left, such as a lone selector, gives no value and not an empty list.
INSTANTIATE_TEST_SUITE_P(
    Lines, EmojiOnlyLine,
    ::testing::Values(
        ClusterCase{"OneThumb", "👍", {"👍"}}, ClusterCase{"TwoThumbs", "👍👍", {"👍", "👍"}},
        ClusterCase{"TwoThumbsWithASpace", "👍 👍", {"👍", "👍"}},
        ClusterCase{"ThreeWithSpacesAround", "  😂 🔥👍 ", {"😂", "🔥", "👍"}},
        ClusterCase{"FourThumbs", "👍👍👍👍", {}}, ClusterCase{"FourWithSpaces", "👍 👍 👍 👍", {}},
        ClusterCase{"HeartWithSelector", "❤️", {"❤"}}, ClusterCase{"HeartWithoutSelector", "❤", {"❤"}},
        ClusterCase{"PirateFlag", "🏴‍☠️", {"🏴‍☠"}}, ClusterCase{"HeartOnFire", "❤️‍🔥", {"❤‍🔥"}},
        ClusterCase{"FacepalmWoman", "🤦‍♀️", {"🤦‍♀"}}, ClusterCase{"FacepalmMan", "🤦‍♂️", {"🤦‍♂"}},
        ClusterCase{"ShrugWoman", "🤷‍♀️", {"🤷‍♀"}}, ClusterCase{"ShrugMan", "🤷‍♂️", {"🤷‍♂"}},
        ClusterCase{"Technologist", "👨‍💻", {"👨‍💻"}}, ClusterCase{"PoliceMan", "👮‍♂️", {"👮‍♂"}},
        ClusterCase{"DizzyFace", "😵‍💫", {"😵‍💫"}},
        ClusterCase{"ZwjEntriesSideBySide", "🏴‍☠️❤️‍🔥🤦‍♀️", {"🏴‍☠", "❤‍🔥", "🤦‍♀"}},
        ClusterCase{"FacepalmAlone", "🤦", {"🤦"}}, ClusterCase{"WordThenEmoji", "ok 👍", {}},
        ClusterCase{"EmojiThenWord", "👍ok", {}}, ClusterCase{"OutsideTheTable", "🦊", {}},
        ClusterCase{"OneOutsideAmongTable", "👍🦊👍", {}}, ClusterCase{"SkinToneIsAnotherEmoji", "👍🏽", {}},
        ClusterCase{"SpacesOnly", "   ", {}}, ClusterCase{"WhiteSpaceOnly", " \t\n ", {}}, ClusterCase{"Empty", "", {}},
        ClusterCase{"SelectorOnly", "️", {}}, ClusterCase{"NewlineBetween", "👍\n👍", {}},
        ClusterCase{"LongText", "👍👍👍👍👍👍👍👍👍👍👍👍👍👍👍👍👍👍👍👍", {}},
        ClusterCase{"LoneJoiner", "‍", {}}, ClusterCase{"JoinerTrailing", "👍‍", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnimatedEmojiTableTest, HoldsEveryCodeOnceKeyedWithoutTheSelector)
{
    const auto& table = AnimatedEmojiTable::instance();
    // The same number is expected of the set of codes at the end, which together rules out
    // duplicate codes.
    ASSERT_EQ(table.entries().size(), 123u);
    QSet<QString> codes;
    for (const auto& e : table.entries()) {
        codes.insert(e.code);
        EXPECT_FALSE(e.emoji.contains(QChar(0xFE0F))) << e.code.toStdString();
        // The lookup has to lead back to the entry it came from. Two entries with one emoji but
        // different codes would fail here for one of them.
        EXPECT_EQ(table.codeOf(e.emoji).value_or(u"").toString(), e.code);
        // Every entry is one picture to the line splitter.
        const auto clusters = emojiOnlyClusters(e.emoji);
        ASSERT_TRUE(clusters.has_value()) << e.code.toStdString();
        EXPECT_EQ(*clusters, QStringList{e.emoji}) << e.code.toStdString();
    }
    EXPECT_EQ(codes.size(), 123);
    // The joiner is written as an escape to keep it visible. It gets its own part in the code:
    // 1F3F4, 200D and 2620, joined by underscores.
    EXPECT_EQ(table.codeOf(u"🏴\u200D☠").value_or(u"").toString(), QStringLiteral("U+1F3F4_U+200D_U+2620"));
}

TEST(AnimatedEmojiTableTest, AssetPathOfAnEmoji)
{
    EXPECT_EQ(animatedEmojiAsset(QStringLiteral("❤️")).value_or(QString()), QStringLiteral("assets/emoji/U+2764.tgs"));
    EXPECT_EQ(animatedEmojiAsset(QStringLiteral("👍")).value_or(QString()), QStringLiteral("assets/emoji/U+1F44D.tgs"));
    EXPECT_FALSE(animatedEmojiAsset(QStringLiteral("🦊")).has_value());
    EXPECT_FALSE(animatedEmojiAsset(QStringLiteral("ok")).has_value());
    // Selectors are taken out wherever they stand, inside the text as well as at its end.
    EXPECT_EQ(stripVariationSelector(QStringLiteral("a️b️")), QStringLiteral("ab"));
    EXPECT_EQ(stripVariationSelector(QStringLiteral("plain")), QStringLiteral("plain"));
}

struct CodeCase {
    const char* code;
    bool ok;
};
class EmojiCode : public ::testing::TestWithParam<CodeCase> {};
TEST_P(EmojiCode, ReadsOnlyWellFormedCodes)
{
    EXPECT_EQ(AnimatedEmojiTable::emojiOfCode(QString::fromLatin1(GetParam().code)).has_value(), GetParam().ok);
}
// The refused codes each break one rule: U+27 has just two hex digits, 2764 lacks the prefix,
// U+D800 is a surrogate and not a character, U+110000 lies beyond the last code point U+10FFFF,
// and a trailing underscore leaves an empty part.
INSTANTIATE_TEST_SUITE_P(Codes, EmojiCode,
                         ::testing::Values(CodeCase{"U+2764", true}, CodeCase{"U+1F3F4_U+200D_U+2620", true},
                                           CodeCase{"U+27", false}, CodeCase{"2764", false},
                                           CodeCase{"U+D800", false}, CodeCase{"U+110000", false},
                                           CodeCase{"", false}, CodeCase{"U+2764_", false}));

}  // namespace
}  // namespace kv::test
