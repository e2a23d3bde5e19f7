/*
 * Checks the card rules of the hand game by comparing rule functions with hand-worked results.
 * Cards are strings such as "H10#1": a suit letter, a rank and an optional copy marker, while a
 * code starting with "JO" is a joker. Three tables cover meld checking, the rank a joker takes in
 * a run, and what dropping a card on a meld does. Plain tests then cover grouping a hand, reading
 * codes, counting points and calling the lower helpers directly. The cases share no mutable state,
 * so they can run in any order.
 */
#include "games/hand/HandRules.h"
#include "games/hand/HandSeat.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <ostream>

namespace {

using namespace kv::games;

// Keeps the order of the list, which matters here: the order test and the joker's rank both depend
// on how the cards were laid.
QStringList codes(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* c : list)
        out.append(QString::fromUtf8(c));
    return out;
}

// Expected result of a valid run. Leaving out jokerRank still asserts something: the row then
// requires that no joker rank is reported.
MeldCheck run(int points, std::optional<int> jokerRank = std::nullopt)
{
    return {true, QStringLiteral("run"), points, jokerRank};
}
// A set reports no joker rank even when it holds a joker, so "HK#1", "DK#2", "JO4" expects an
// empty jokerRank beside its 30 points.
MeldCheck set(int points) { return {true, QStringLiteral("set"), points, std::nullopt}; }
// Rows expecting this compare kind, points and jokerRank too, so a refused meld may not carry
// leftovers from a partly finished check.
const MeldCheck kInvalid = MeldCheck::invalid();

struct MeldCase {
    const char* name;
    QStringList cards;
    MeldCheck check;
    // Kept apart from check because validity and laying order differ: 2, A, 3 of hearts is a valid
    // run of 16 points but not an ordered one.
    bool ordered;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MeldCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const MeldCase& c, std::ostream* os) { *os << c.name; }

class MeldTable : public ::testing::TestWithParam<MeldCase> {};

TEST_P(MeldTable, CheckAndOrder)
{
    // The checks below are EXPECT, not ASSERT, so one failing row reports each field that differs.
    const MeldCase& c = GetParam();
    const MeldCheck got = checkMeld(c.cards);
    EXPECT_EQ(got.ok, c.check.ok);
    EXPECT_EQ(got.kind, c.check.kind);
    EXPECT_EQ(got.points, c.check.points);
    EXPECT_EQ(got.jokerRank, c.check.jokerRank);
    EXPECT_EQ(isOrderedMeld(c.cards), c.ordered);
}

// Ace to king of one suit plus a joker with no rank left to take. The joker is last, so mid(0, 13)
// in the table cuts it off and leaves the full run of thirteen.
QStringList fourteenRun()
{
    QStringList all = codes({"HA#1", "H2#1", "H3#1", "H4#1", "H5#1", "H6#1", "H7#1", "H8#1", "H9#1", "H10#1", "HJ#1",
                             "HQ#1", "HK#1"});
    all.append(QStringLiteral("JO1"));
    return all;
}

// An ace counts 11 at either end of a run, so A-2-3 is 11+2+3 = 16 and A to K is 11+54+30 = 95.
// Court cards count 10. A joker counts as the card it stands for: 5, joker, 7 is 5+6+7 = 18 with
// joker rank 6, and two kings with a joker make 30. Joker rank 14 means the ace above the king.
// More than one joker makes the meld invalid.
INSTANTIATE_TEST_SUITE_P(
    Melds, MeldTable,
    ::testing::Values(
        MeldCase{"QueenKingAceIsAceHighRun", codes({"HQ#1", "HK#1", "HA#1"}), run(31), true},
        MeldCase{"AceTwoThreeIsAceLowRun", codes({"SA#1", "S2#1", "S3#2"}), run(16), true},
        MeldCase{"KingAceTwoIsNoRun", codes({"DK#1", "DA#1", "D2#1"}), kInvalid, false},
        MeldCase{"JokerFillsTheHole", codes({"C5#1", "JO2", "C7#1"}), run(18, 6), true},
        MeldCase{"JokerFirstExtendsBelow", codes({"JO1", "C5#1", "C6#1"}), run(15, 4), true},
        MeldCase{"JokerLastExtendsAbove", codes({"C5#1", "C6#1", "JO3"}), run(18, 7), true},
        MeldCase{"JokerLastLaidDownwards", codes({"C6#1", "C5#1", "JO3"}), run(15, 4), true},
        MeldCase{"QueenKingJokerTakesTheAce", codes({"HQ#1", "HK#1", "JO1"}), run(31, 14), true},
        MeldCase{"AceKingJokerTakesTheQueen", codes({"HA#1", "HK#1", "JO1"}), run(31, 12), true},
        MeldCase{"TwoJokersNever", codes({"H5#1", "JO1", "JO2", "H8#1"}), kInvalid, false},
        MeldCase{"TwoJokersInASet", codes({"H5#1", "D5#1", "JO1", "JO2"}), kInvalid, false},
        MeldCase{"ThreeJokersAlone", codes({"JO1", "JO2", "JO3"}), kInvalid, false},
        MeldCase{"SetOfThreeWithJoker", codes({"HK#1", "DK#2", "JO4"}), set(30), true},
        MeldCase{"SetOfFourAnyOrder", codes({"S7#1", "H7#1", "C7#2", "D7#1"}), set(28), true},
        MeldCase{"AceSetCountsEleven", codes({"HA#1", "SA#1", "CA#1"}), set(33), true},
        MeldCase{"FiveCardSet", codes({"S7#1", "H7#1", "C7#2", "D7#1", "JO1"}), kInvalid, false},
        MeldCase{"SetRepeatsASuit", codes({"S7#1", "S7#2", "H7#1"}), kInvalid, false},
        MeldCase{"RunOfFourteenWithSpareJoker", fourteenRun(), kInvalid, false},
        // Holding an ace and a court card, the order test reads the ace high, so A..K laid upwards
        // is a valid run that does not count as laid in order.
        MeldCase{"FullRunOfThirteen", fourteenRun().mid(0, 13), run(95), false},
        MeldCase{"ThreeTwoAceDescending", codes({"H3#1", "H2#1", "HA#1"}), run(16), true},
        MeldCase{"TwoAceThreeValidButUnordered", codes({"H2#1", "HA#1", "H3#1"}), run(16), false},
        MeldCase{"MixedSuitsNoRun", codes({"H5#1", "D6#1", "H7#1"}), kInvalid, false},
        MeldCase{"RepeatedRankNoRun", codes({"H5#1", "H5#2", "H6#1"}), kInvalid, false},
        MeldCase{"GapWithoutJoker", codes({"H5#1", "H6#1", "H8#1"}), kInvalid, false},
        MeldCase{"TwoCards", codes({"H5#1", "H6#1"}), kInvalid, false},
        MeldCase{"UnknownRankSet", codes({"HX#1", "DX#1", "SX#1"}), kInvalid, false},
        MeldCase{"UnknownRankInRun", codes({"H5#1", "H6#1", "H11#1"}), kInvalid, false},
        MeldCase{"OneLetterCodes", codes({"H", "D", "S"}), kInvalid, false},
        MeldCase{"EmptyCodes", codes({"", "", ""}), kInvalid, false},
        MeldCase{"NoCopyMarker", codes({"H5", "H6", "H7"}), run(18), true}),
    [](const auto& info) { return std::string(info.param.name); });

struct JokerCase {
    const char* name;
    // Ranks of the real cards in ascending order, without the joker. A high ace appears as 14, a
    // low one as 1.
    QList<int> sorted;
    // The ranks in the order they were laid, with an empty value where the joker lies. Its
    // direction decides which end the joker extends.
    QList<std::optional<int>> laid;
    // Empty when neither end has a rank to give.
    std::optional<int> rank;
};
void PrintTo(const JokerCase& c, std::ostream* os) { *os << c.name; }

class JokerRankTable : public ::testing::TestWithParam<JokerCase> {};

TEST_P(JokerRankTable, Rank)
{
    EXPECT_EQ(jokerRankInRun(GetParam().sorted, GetParam().laid), GetParam().rank);
}

// Marks the joker's place in the laid lists and keeps the rows short enough to read as card
// sequences.
constexpr std::nullopt_t J = std::nullopt;

// A single hole wins wherever the joker lies: 5, 7, joker gives 6. Without a hole the laying
// direction decides: 5, 6, joker gives 7, but 6, 5, joker gives 4. If that end is out of range the
// other is taken: 13, 14, joker cannot be 15 and becomes 12, and a joker before 1, 2 cannot be 0
// and becomes 3. Unsteady order, or no laid values, falls back to the upper end.
INSTANTIATE_TEST_SUITE_P(
    Jokers, JokerRankTable,
    ::testing::Values(JokerCase{"HoleFirst", {5, 7}, {5, J, 7}, 6},
                      JokerCase{"HoleEvenWhenLaidLast", {5, 7}, {5, 7, J}, 6},
                      JokerCase{"FirstBelow", {5, 6}, {J, 5, 6}, 4},
                      JokerCase{"LastAbove", {5, 6}, {5, 6, J}, 7},
                      JokerCase{"DownwardsLast", {5, 6}, {6, 5, J}, 4},
                      JokerCase{"DownwardsFirst", {5, 6}, {J, 6, 5}, 7},
                      JokerCase{"KingThenAceHigh", {12, 13}, {12, 13, J}, 14},
                      JokerCase{"AceHighDownwards", {13, 14}, {14, 13, J}, 12},
                      JokerCase{"AceLowStopsAboveKing", {1, 13}, {1, 13, J}, std::nullopt},
                      JokerCase{"AceLowNoBelow", {1, 2}, {J, 1, 2}, 3},
                      JokerCase{"UnsteadyPrefersAbove", {5, 6, 7}, {6, 5, 7, J}, 8},
                      JokerCase{"MiddleJokerPrefersAbove", {5, 6}, {5, J, 6}, 7},
                      JokerCase{"TopOfAceHighGoesBelow", {13, 14}, {13, 14, J}, 12},
                      JokerCase{"OneCardAbove", {5}, {5, J}, 6},
                      JokerCase{"Empty", {}, {J}, std::nullopt},
                      JokerCase{"NoLaidValues", {5, 6}, {}, 7}),
    [](const auto& info) { return std::string(info.param.name); });

struct DropCase {
    const char* name;
    const char* card;
    QStringList meld;
    // The one expected outcome; swapJoker and layoff exclude each other, so a card that could be
    // read both ways needs a fixed answer.
    DropKind kind;
};
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class DropTable : public ::testing::TestWithParam<DropCase> {};

TEST_P(DropTable, Kind)
{
    EXPECT_EQ(classifyDrop(QString::fromUtf8(GetParam().card), GetParam().meld), GetParam().kind);
}

// A set of two kings and a joker has room for a fourth card, so a new suit lays off. With three
// kings and a joker it is full, and the missing suit takes the joker's place. HK#2 is refused
// where HK#1 lies, since suits count and copy markers do not. In a run, the card whose rank the
// joker stands for swaps with it, here H6#2 between 5 and 7.
INSTANTIATE_TEST_SUITE_P(
    Drops, DropTable,
    ::testing::Values(
        DropCase{"RankOnThreeSetWithJokerLaysOff", "SK#1", codes({"HK#1", "DK#1", "JO1"}), DropKind::layoff},
        DropCase{"RepeatedSuitOnThreeSetWithJokerIsNothing", "HK#2", codes({"HK#1", "DK#1", "JO1"}), DropKind::none},
        DropCase{"CompletingFourSetSwapsJoker", "CK#1", codes({"HK#1", "DK#1", "SK#1", "JO1"}), DropKind::swapJoker},
        DropCase{"ThreeSetWithoutJokerLaysOff", "CK#1", codes({"HK#1", "DK#1", "SK#1"}), DropKind::layoff},
        DropCase{"JokerStandInSwaps", "H6#2", codes({"H5#1", "JO2", "H7#1"}), DropKind::swapJoker},
        DropCase{"RunEndLaysOff", "H8#1", codes({"H5#1", "H6#1", "H7#1"}), DropKind::layoff},
        DropCase{"RunStartLaysOff", "H4#1", codes({"H5#1", "H6#1", "H7#1"}), DropKind::layoff},
        DropCase{"OtherSuitIsNothing", "D8#1", codes({"H5#1", "H6#1", "H7#1"}), DropKind::none},
        DropCase{"JokerOnRunWithJokerIsNothing", "JO3", codes({"H5#1", "JO2", "H7#1"}), DropKind::none},
        DropCase{"JokerOnPlainRunLaysOff", "JO3", codes({"H5#1", "H6#1", "H7#1"}), DropKind::layoff},
        DropCase{"EmptyCodeIsNothing", "", codes({"H5#1", "H6#1", "H7#1"}), DropKind::none}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HandRules, FindMeldGroupsTakesTheLongestWindow)
{
    const auto groups = findMeldGroups(codes({"H4#1", "H5#1", "H6#1", "H7#1", "DK#1"}));
    // ASSERT stops the test here, because groups[0] on an empty list would be out of bounds.
    ASSERT_EQ(groups.size(), 1);
    // Groups hold positions in the hand, not cards. Positions 0 to 2 already form a run, but the
    // longer 0 to 3 must win.
    EXPECT_EQ(groups[0], (QList<int>{0, 1, 2, 3}));
}

TEST(HandRules, FindMeldGroupsLeftToRightWithoutOverlap)
{
    const QStringList hand = codes({"CQ#1", "H2#1", "D2#1", "S2#1", "H9#1", "H10#1", "HJ#1", "SA#1"});
    const auto groups = findMeldGroups(hand);
    // The queen at 0 and the ace at 7 start or join nothing and are left out rather than reported
    // as groups of one.
    EXPECT_EQ(groups, (QList<QList<int>>{{1, 2, 3}, {4, 5, 6}}));
    EXPECT_EQ(stagedMelds(hand), (QList<QStringList>{codes({"H2#1", "D2#1", "S2#1"}), codes({"H9#1", "H10#1", "HJ#1"})}));
    // Three twos give 6, and 9, 10, J give 9+10+10 = 29.
    EXPECT_EQ(stagedPoints(stagedMelds(hand)), 6 + 29);
    EXPECT_TRUE(findMeldGroups({}).isEmpty());
}

TEST(HandRules, FindMeldGroupsKeepsThePassingWindowBeforeFailingOnes)
{
    // Windows 0..3 and 0..4 fail; 0..2 is kept and the scan goes on after it.
    const auto groups = findMeldGroups(codes({"H5#1", "H6#1", "H7#1", "D2#1", "H8#1", "S9#1", "D9#1", "C9#1"}));
    // H8 at 4 would extend the run but is cut off by D2, as a group is an unbroken stretch.
    // Windows starting at 3 and 4 fail too, so the next group is the three nines at 5 to 7.
    EXPECT_EQ(groups, (QList<QList<int>>{{0, 1, 2}, {5, 6, 7}}));
}

TEST(HandRules, CardCodes)
{
    EXPECT_TRUE(cardIsJoker(u"JO1"));
    EXPECT_TRUE(cardIsJoker(u"JO"));
    // Two letters are needed: a lone "J" is no joker, and neither is the jack of hearts, whose J
    // comes after the suit.
    EXPECT_FALSE(cardIsJoker(u"J"));
    EXPECT_FALSE(cardIsJoker(u"HJ#1"));
    EXPECT_EQ(cardSuit(u"S10#2"), QChar(u'S'));
    EXPECT_EQ(cardRank(u"S10#2"), QStringLiteral("10"));
    EXPECT_EQ(cardRank(u"S10"), QStringLiteral("10"));
    // The rank ends at the first "#", whatever follows it.
    EXPECT_EQ(cardRank(u"SQ#1#2"), QStringLiteral("Q"));
    EXPECT_EQ(cardSuit(u"JO4"), std::nullopt);
    EXPECT_EQ(cardRank(u"JO4"), std::nullopt);
    EXPECT_EQ(cardSuit(u""), std::nullopt);
    EXPECT_EQ(cardRank(u""), std::nullopt);
    EXPECT_EQ(cardSuit(u"H"), QChar(u'H'));
    // A missing rank after a real suit is an empty string, while a joker or an empty code gives no
    // value at all. Callers can tell the two apart.
    EXPECT_EQ(cardRank(u"H"), QString());
    EXPECT_EQ(cardRank(u"H#1"), QString());
    EXPECT_EQ(rankOrder(u"A"), 1);
    EXPECT_EQ(rankOrder(u"10"), 10);
    EXPECT_EQ(rankOrder(u"K"), 13);
    // Matching is by exact text, not by number: "01" and " 2" are refused although a number parser
    // could read them, and "1" is refused although the ace has order 1.
    for (const char16_t* odd : {u"", u"1", u"11", u"0", u"01", u"-2", u" 2", u"a", u"KK"})
        EXPECT_EQ(rankOrder(odd), std::nullopt) << QString::fromUtf16(odd).toStdString();
}

TEST(HandRules, CardPoints)
{
    // A joker counted by itself is worth 15, unlike in checkMeld, where it takes the points of the
    // card it replaces.
    for (const char16_t* joker : {u"JO1", u"JO2", u"JO3", u"JO4", u"JO", u"JOKER"})
        EXPECT_EQ(cardPoints(joker), 15);
    EXPECT_EQ(cardPoints(u"HA#1"), 11);
    EXPECT_EQ(cardPoints(u"SK#1"), 10);
    EXPECT_EQ(cardPoints(u"DQ#2"), 10);
    EXPECT_EQ(cardPoints(u"CJ#1"), 10);
    EXPECT_EQ(cardPoints(u"C10#1"), 10);
    EXPECT_EQ(cardPoints(u"C2#1"), 2);
    // Codes without a known rank count 0 instead of failing, so a damaged card cannot disturb a
    // sum.
    for (const char16_t* odd : {u"", u"H", u"HX#1", u"H11#1", u"H1", u"#", u"H#"})
        EXPECT_EQ(cardPoints(odd), 0) << QString::fromUtf16(odd).toStdString();
}

TEST(HandRules, MeldedPointsOfASeat)
{
    const auto seat = QJsonDocument::fromJson(R"({"melds":[{"id":"m1","cards":["HA#1","H2#1","H3#1"]},
        {"id":"m2","cards":["S7#1","JO1","C7#1"]}, {"id":"bad","cards":"no"}, 7]})")
                          .object();
    // Points are summed card by card, so the joker among the sevens counts 15 and that meld gives
    // 29, not the 21 of a checked set. The entry with text for cards and the bare number add
    // nothing.
    EXPECT_EQ(meldedPoints(seat), 16 + 7 + 15 + 7);
    EXPECT_EQ(meldedPoints(QJsonObject{}), 0);
    EXPECT_EQ(meldedPoints(QJsonObject{{"melds", "text"}}), 0);
    const HandSeat s = HandSeat::fromJson(seat);
    // Four array entries become three melds, and the order is kept, so index 1 is still "m2".
    ASSERT_EQ(s.melds.size(), 3);
    EXPECT_EQ(s.melds[1], (HandMeld{QStringLiteral("m2"), codes({"S7#1", "JO1", "C7#1"})}));
}

TEST(HandRules, HelpersCalledDirectlyStayInBounds)
{
    // The counts passed here need not agree with the cards: zero, negative and huge values must
    // give the invalid result rather than an index outside the lists.
    EXPECT_EQ(checkSet({}, 3), kInvalid);
    EXPECT_EQ(checkSet(codes({"JO1", "JO2", "JO3"}), 0), kInvalid);
    EXPECT_EQ(checkSet(codes({"H5#1", "D5#1"}), -1), kInvalid);
    EXPECT_EQ(checkRun({}, 3, codes({"JO1", "JO2", "JO3"})), kInvalid);
    EXPECT_EQ(checkRun(codes({"JO1", "H5#1"}), 1, {}), kInvalid);
    // With no laying order given, the joker goes above: 5+6+7 = 18 with rank 7.
    EXPECT_EQ(checkRunWithAce(codes({"H5#1", "H6#1"}), 1, false, {}), run(18, 7));
    EXPECT_EQ(checkRunWithAce(codes({"H5#1"}), 1000000, false, codes({"H5#1", "JO1"})), kInvalid);
    EXPECT_EQ(checkRunWithAce(codes({"HZ#1", "H6#1"}), 1, false, codes({"HZ#1", "H6#1", "JO1"})), kInvalid);
}

}  // namespace
