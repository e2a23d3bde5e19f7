/*
 * Checks the table of royal presets and the lookup by key: the fallback for unknown keys, the
 * order, the length of the colour lists and how patterns are shared. Single colours are pinned for
 * a few presets, the list lengths for all twelve.
 */
#include "cosmetics/RoyalStyle.h"

#include <QHash>
#include <QSet>

#include <gtest/gtest.h>

namespace {

using namespace kv::cosmetics;

TEST(RoyalStyleFor, UnknownAndEmptyKeysGiveAuroraAndNoirIsNoir)
{
    EXPECT_EQ(royalStyleFor(QString()).key, QStringLiteral("royal-aurora"));
    EXPECT_EQ(royalStyleFor(QStringLiteral("gold_card")).key, QStringLiteral("royal-aurora"));
    const RoyalStyle& noir = royalStyleFor(QStringLiteral("royal-noir"));
    EXPECT_EQ(noir.key, QStringLiteral("royal-noir"));
    EXPECT_EQ(noir.title, QStringLiteral("ليل مخملي"));
    // fromRgba() reads alpha from the top byte, here 0xAA; QColor's constructor from a QRgb would
    // drop it.
    EXPECT_EQ(noir.shimmer, QColor::fromRgba(0xAAF59E0B));
    EXPECT_EQ(noir.accent.size(), 3);
}

TEST(RoyalStylePresets, TwelveInThePickersOrderWithTheirColourCounts)
{
    const QStringList expected{"royal-aurora",  "royal-empire", "royal-sunset", "royal-oasis",
                               "royal-stardust", "royal-crimson", "royal-emerald", "royal-icy",
                               "royal-noir",     "royal-galaxy", "royal-desert", "royal-blossom"};
    const QList<RoyalStyle>& all = royalStylePresets();
    // Stops the test on a wrong count, since expected.at(i) below could run past its end.
    ASSERT_EQ(all.size(), expected.size());
    for (qsizetype i = 0; i < all.size(); ++i) {
        const RoyalStyle& s = all.at(i);
        EXPECT_EQ(s.key, expected.at(i));
        // Compares addresses: the lookup has to return the list's own element, not a copy. It also
        // catches a repeated key, because one lookup can't give the address of both rows.
        EXPECT_EQ(&royalStyleFor(s.key), &s);
        EXPECT_EQ(s.accent.size(), 3) << s.key.toStdString();
        EXPECT_EQ(s.background.size(), 2);
        EXPECT_EQ(s.orbA.size(), 2);
        EXPECT_EQ(s.orbB.size(), 2);
        EXPECT_EQ(s.patternColors.size(), 3);
        EXPECT_EQ(s.medallion.size(), 2);
        EXPECT_EQ(s.textGlow.size(), 3);
        EXPECT_EQ(s.sparkle.size(), 2);
    }
    const RoyalStyle& empire = royalStyleFor(QStringLiteral("royal-empire"));
    EXPECT_EQ(empire.background.first(), QColor::fromRgba(0xFF160808));
    EXPECT_EQ(empire.ink, QColor::fromRgba(0xFF1F130A));
    EXPECT_EQ(royalStyleFor(QStringLiteral("royal-desert")).glowA, QColor::fromRgba(0xB45C3310));
}

TEST(RoyalStylePresets, OasisAndBlossomShareAPatternAuroraAndStardustAnotherTheRestOneEach)
{
    // Two patterns used twice and eight used once make 2 + 8 = 10 groups for 2 * 2 + 8 = 12
    // presets. Keys are appended in preset order, which the comparisons below depend on.
    QHash<RoyalPattern, QStringList> users;
    for (const RoyalStyle& s : royalStylePresets())
        users[s.pattern].append(s.key);
    const auto& oasis = users.value(royalStyleFor(QStringLiteral("royal-oasis")).pattern);
    const auto& aurora = users.value(royalStyleFor(QStringLiteral("royal-aurora")).pattern);
    EXPECT_EQ(oasis, (QStringList{"royal-oasis", "royal-blossom"}));
    EXPECT_EQ(aurora, (QStringList{"royal-aurora", "royal-stardust"}));
    EXPECT_NE(royalStyleFor(QStringLiteral("royal-oasis")).pattern, royalStyleFor(QStringLiteral("royal-aurora")).pattern);
    EXPECT_EQ(users.size(), 10);  // ten of the twelve patterns in use
    int singles = 0;
    for (const QStringList& keys : users)
        singles += keys.size() == 1;
    EXPECT_EQ(singles, 8);
}

}  // namespace
