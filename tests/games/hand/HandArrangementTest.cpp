/*
 * Checks the parts of the hand game that need no window or server: refusal texts, the two rows of
 * a hand, the meld button's state, seat order, and the reading of table and result messages. Each
 * function under test gets plain values and returns a new value, so the tests share no state and
 * can run in any order. Tables of cases cover the texts and the card moves; the snapshot and
 * result tests feed in damaged JSON and check what is kept.
 */
#include "games/hand/HandArrangement.h"
#include "games/hand/HandResultsCard.h"
#include "games/hand/HandTable.h"
#include "games/hand/HandTexts.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <ostream>

namespace {

using namespace kv::games;

QStringList codes(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* c : list)
        out.append(QString::fromUtf8(c));
    return out;
}

struct RejectCase {
    const char* reason;
    const char* text;
    // googletest finds this by argument lookup and prints the reason in place of the raw bytes of
    // the struct.
    friend void PrintTo(const RejectCase& c, std::ostream* os) { *os << c.reason; }
};
class HandRejectTextTest : public ::testing::TestWithParam<RejectCase> {};
TEST_P(HandRejectTextTest, ReadsTheReasonExactly)
{
    // The 51 is there for below_threshold, whose text carries the number. Reasons are matched by
    // exact case, so Not_Host gets the general text, just as an empty reason does.
    EXPECT_EQ(handRejectText(QString::fromUtf8(GetParam().reason), 51), QString::fromUtf8(GetParam().text));
}
INSTANTIATE_TEST_SUITE_P(
    Reasons, HandRejectTextTest,
    ::testing::Values(RejectCase{"not_your_turn", "ليس دورك"}, RejectCase{"must_draw_first", "اسحب ورقة أوّلًا"},
                      RejectCase{"already_drew", "سحبتَ في هذا الدور"},
                      RejectCase{"below_threshold", "نزولك أقلّ من العتبة (51)"},
                      RejectCase{"invalid_meld", "تشكيلة غير صحيحة"},
                      RejectCase{"must_meld_first", "انزل أوّلًا قبل الإضافة"},
                      RejectCase{"keep_one_to_discard", "أبقِ ورقة واحدة لرميها"},
                      RejectCase{"set_needs_four", "لأخذ الجوكر أكمل المجموعة أربعة أنواع"},
                      RejectCase{"joker_not_replaced", "الورقة لا تحلّ محلّ الجوكر"},
                      RejectCase{"not_in_hand", "الأوراق ليست في يدك"},
                      RejectCase{"paused", "المباراة موقوفة مؤقّتًا"}, RejectCase{"not_host", "المدير وحده"},
                      RejectCase{"Not_Host", "تعذّر تنفيذ الطلب"}, RejectCase{"", "تعذّر تنفيذ الطلب"}));

struct GapCase {
    const char* name;
    int row;
    int gap;
    const char* top;  // codes apart by spaces
    const char* bottom;
    friend void PrintTo(const GapCase& c, std::ostream* os) { *os << c.name; }
};
// Each case moves C out of the rows "A" and "B C D". Without C the bottom row is "B D", whose last
// gap is 2, so gaps 3 and 99 both end in "B D C". A gap of -5 becomes 0, which puts C ahead of A.
class MoveCardToGapTest : public ::testing::TestWithParam<GapCase> {};
TEST_P(MoveCardToGapTest, MovesAndClamps)
{
    const HandRows rows{codes({"A"}), codes({"B", "C", "D"})};
    const GapCase& c = GetParam();
    const HandRows moved = moveCardToGap(rows, QStringLiteral("C"), c.row, c.gap);
    // Skipping empty parts makes an empty string stand for an empty row; otherwise it would give a
    // row with one empty code.
    auto split = [](const char* t) { return QString::fromLatin1(t).split(QLatin1Char(' '), Qt::SkipEmptyParts); };
    EXPECT_EQ(moved, (HandRows{split(c.top), split(c.bottom)})) << c.name;
}
INSTANTIATE_TEST_SUITE_P(Gaps, MoveCardToGapTest,
                         ::testing::Values(GapCase{"ToTheFront", 1, 0, "A", "C B D"},
                                           GapCase{"AfterItselfCountsWithoutItself", 1, 3, "A", "B D C"},
                                           GapCase{"BeyondTheEndIsClamped", 1, 99, "A", "B D C"},
                                           GapCase{"BeforeTheStartIsClamped", 0, -5, "C A", "B D"},
                                           GapCase{"ToTheTopRow", 0, 1, "A C", "B D"}));

TEST(HandRows, KeepTheirOrderAndTakeNewCardsAtTheEnd)
{
    EXPECT_EQ(syncHandRows({}, codes({"A", "B"}), false), (HandRows{{}, codes({"A", "B"})}));
    const HandRows rows{codes({"B", "B"}), codes({"C", "A"})};
    // The hand now holds A, B and D. The second B goes because a code is held once, C goes because
    // it left the hand, A keeps its row, and the new D joins the end of the bottom row.
    EXPECT_EQ(syncHandRows(rows, codes({"A", "B", "D"}), true), (HandRows{codes({"B"}), codes({"A", "D"})}));
    EXPECT_EQ(moveCardToGap(rows, QStringLiteral("Z"), 0, 0), rows) << "a card not held changes nothing";
}

TEST(HandRows, GapIndexStaysInsideTheRow)
{
    EXPECT_EQ(rowGapIndex(-500, 5, 60, 400), 0);
    EXPECT_EQ(rowGapIndex(5000, 5, 60, 400), 5);
    // A row without cards has a single gap, 0, wherever the pointer is.
    EXPECT_EQ(rowGapIndex(10, 0, 60, 400), 0);
}

TEST(MeldButton, BelowTheThresholdStaysOffUnlessTheHandGoesOut)
{
    // 3 + 4 + 5 of clubs: 12 points, far below 51.
    HandRows small{{}, codes({"C3#1", "C4#1", "C5#1", "H9#1", "SK#1", "D2#1"})};
    // After the rows and the threshold, the flags say whether the first meld is down, whether a
    // card was drawn, and whether the game is paused. Three of the six cards here are in no group,
    // so the hand cannot go out and the threshold applies.
    MeldButtonState s = meldButtonState(small, 51, false, true, false);
    EXPECT_EQ(s.points, 12);
    EXPECT_FALSE(s.enabled);
    EXPECT_FALSE(s.chipGreen);
    // Every card but one in groups: "هاند".
    HandRows out{{}, codes({"C3#1", "C4#1", "C5#1", "H9#1"})};
    // The group is the same 12 points, but just H9 is left over for the discard. Going out lifts
    // the threshold, so the button is on and the chip green.
    s = meldButtonState(out, 51, false, true, false);
    EXPECT_TRUE(s.enabled);
    EXPECT_TRUE(s.goingOut);
    EXPECT_TRUE(s.chipGreen);
    EXPECT_FALSE(meldButtonState(out, 51, false, false, false).enabled) << "not before the draw";
    EXPECT_FALSE(meldButtonState(out, 51, false, true, true).enabled) << "not while paused";
    EXPECT_TRUE(meldButtonState(small, 51, true, true, false).enabled) << "after the first meld any group goes";
    EXPECT_FALSE(meldButtonState(small, 51, true, true, false).goingOut);
}

TEST(HandSeats, OpponentsAndPlacement)
{
    QList<HandSeat> seats;
    for (const char* uid : {"a", "b", "c"})
        seats.append(HandSeat{QString::fromLatin1(uid), int(seats.size())});
    // The order starts at the seat after the player's own and wraps round. From b in seat 1 that
    // gives c in seat 2, then a in seat 0.
    const QList<HandSeat> after = opponentsInSeatOrder(seats, QStringLiteral("b"));
    ASSERT_EQ(after.size(), 2);
    EXPECT_EQ(after[0].uid, QStringLiteral("c"));
    EXPECT_EQ(after[1].uid, QStringLiteral("a"));
    EXPECT_EQ(opponentsInSeatOrder(seats, QStringLiteral("x")).size(), 2) << "unseated counts as seat 0";
    // The list follows the order of opponentsInSeatOrder: the next player sits on the right and
    // the last on the left. The top is used with one opponent or three, and stays empty with two.
    EXPECT_EQ(opponentPlacement(2), (QList<SeatSide>{SeatSide::right, SeatSide::left}));
    EXPECT_EQ(opponentPlacement(3), (QList<SeatSide>{SeatSide::right, SeatSide::top, SeatSide::left}));
    EXPECT_EQ(opponentPlacement(1), (QList<SeatSide>{SeatSide::top}));
}

TEST(HandTable, HoldsTheSnapshotToWhatATableCanHold)
{
    const QJsonArray seats = QJsonDocument::fromJson(R"([
        {"uid":"a","index":0,"cardCount":500,"melds":[{"cards":["C3#1"]},{"id":"m1","cards":["C4#1"]}]},
        {"uid":"b","index":0}, {"uid":"c","index":7}, {"uid":"d","index":-1}, 5,
        {"uid":"e","index":1,"cardCount":-3}, {"uid":"f","index":2}, {"uid":"g","index":3}, {"uid":"h","index":3}
    ])").array();
    // The seat count of 9 is cut to 4. The seats b and h repeat an index, c and d lie outside 0 to
    // 3, and 5 is no object, so a, e, f and g remain. The meld without an id is dropped, a count
    // of 500 is cut to the deck size, and -3 becomes 0. The empty and the repeated code leave the
    // hand.
    const HandTable t = HandTable::fromState(seats, 9, codes({"C3#1", "C3#1", "", "D4#1"}));
    EXPECT_EQ(t.seatCount, 4);
    ASSERT_EQ(t.seats.size(), 4);
    EXPECT_EQ(t.seats[0].uid, QStringLiteral("a"));
    EXPECT_EQ(t.seats[0].cardCount, HandTable::kDeckSize);
    ASSERT_EQ(t.seats[0].melds.size(), 1);
    EXPECT_EQ(t.seats[0].melds[0].id, QStringLiteral("m1"));
    EXPECT_EQ(t.seats[1].cardCount, 0);
    EXPECT_EQ(t.seats[3].uid, QStringLiteral("g"));
    EXPECT_EQ(t.hand, codes({"C3#1", "D4#1"}));
}

TEST(HandResults, NameTheWinnersOwnScore)
{
    const QJsonObject msg = QJsonDocument::fromJson(
        R"({"type":"matchEnd","winner":"b","finalScores":{"a":-40,"b":10,"c":"x"}})").object();
    const auto r = HandResultsCard::read(msg, [](const QString& uid) { return uid.toUpper(); });
    // Sorting by score gives a with -40, c with 0 and b with 10, so the named winner is the last
    // entry here. This tells a lookup by uid apart from taking the first entry.
    ASSERT_EQ(r.entries.size(), 3);
    EXPECT_EQ(r.entries[0].uid, QStringLiteral("a")) << "lowest first";
    EXPECT_EQ(r.entries[1].score, 0) << "a score that is no number counts 0";
    EXPECT_EQ(r.winner.uid, QStringLiteral("b"));
    EXPECT_EQ(r.winner.score, 10) << "the winner's own score, not the lowest";
    QJsonObject noWinner = msg;
    noWinner.remove(QStringLiteral("winner"));
    // With no winner named, the entry with the lowest score takes its place. The call also shows
    // that an empty name function is accepted.
    EXPECT_EQ(HandResultsCard::read(noWinner, {}).winner.uid, QStringLiteral("a"));
}

}  // namespace
