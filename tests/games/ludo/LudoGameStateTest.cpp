/*
 * Feeds hand-written JSON to the ludo state and move readers and checks what comes out when fields
 * are missing, mistyped or out of range. The text goes through json() into fromJson(), and the
 * resulting values are compared. Bad seat data is table-driven: one row per snapshot, read by a
 * single parameterised test. A reader may drop a value, hold it to its range or use a default, and
 * a move may be refused outright.
 */
#include "games/ludo/LudoGameState.h"
#include "games/ludo/LudoMove.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace kv::games;

namespace {

// Text that does not parse gives an empty object, so a typo in a literal shows up as missing
// fields and not as a parse error.
QJsonObject json(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

TEST(LudoGameState, MissingFieldsReadAsTheirDefaults)
{
    const LudoGameState s = LudoGameState::fromJson({});
    EXPECT_EQ(s.status, "lobby");
    EXPECT_EQ(s.policy, "first");
    EXPECT_TRUE(s.seats.isEmpty());
    EXPECT_FALSE(s.turn);
    EXPECT_FALSE(s.turnColour());
}

struct BadSnapshot {
    const char* name;
    const char* json;
    int seat;              // seat to look at
    bool colourKept;       // its colour survives
    QList<int> pieces;     // what its pieces read as
};

class LudoBadSnapshotTest : public ::testing::TestWithParam<BadSnapshot> {};

TEST_P(LudoBadSnapshotTest, DroppedOrDefaultedNeverACrash)
{
    const auto& c = GetParam();
    const LudoGameState s = LudoGameState::fromJson(json(c.json));
    // Guards the indexing below, and also proves that a bad seat keeps its place: the entry 5 in
    // SeatNotAnObject still yields a seat 0.
    ASSERT_GT(s.seats.size(), c.seat);
    EXPECT_EQ(s.seats[c.seat].colour.has_value(), c.colourKept);
    // One entry of the wrong type, or a count other than four, sends the whole list back to -1.
    // Whole numbers outside the range are held to it instead, so 1000000 reads as 56 and -9 as -1.
    EXPECT_EQ(s.seats[c.seat].pieces, c.pieces);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LudoBadSnapshotTest,
    ::testing::Values(
        BadSnapshot{"ColourOutOfRange", R"({"seats":[{"uid":"a","color":7,"pieces":[1,2,3,4]}]})", 0, false, {1, 2, 3, 4}},
        BadSnapshot{"ColourUsedTwice", R"({"seats":[{"uid":"a","color":1},{"uid":"b","color":1}]})", 1, false, {-1, -1, -1, -1}},
        BadSnapshot{"FirstOfTwiceKept", R"({"seats":[{"uid":"a","color":1},{"uid":"b","color":1}]})", 0, true, {-1, -1, -1, -1}},
        BadSnapshot{"ThreePieces", R"({"seats":[{"uid":"a","color":0,"pieces":[1,2,3]}]})", 0, true, {-1, -1, -1, -1}},
        BadSnapshot{"TextPiece", R"({"seats":[{"uid":"a","color":0,"pieces":[1,"2",3,4]}]})", 0, true, {-1, -1, -1, -1}},
        BadSnapshot{"HugeProgressHeld", R"({"seats":[{"uid":"a","color":0,"pieces":[1000000,-9,56,0]}]})", 0, true, {56, -1, 56, 0}},
        BadSnapshot{"SeatNotAnObject", R"({"seats":[5]})", 0, false, {-1, -1, -1, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LudoGameState, ATurnSeatOutsideTheListAndBadLegalEntriesAreDropped)
{
    const LudoGameState s = LudoGameState::fromJson(json(
        R"({"seats":[{"uid":"a","color":0}],"turn":{"uid":"a","seat":3,"phase":"move","legal":[0,4,-1,"2",1.5,2],"dice":9}})"));
    ASSERT_TRUE(s.turn);
    EXPECT_EQ(s.turn->seat, -1);
    // Of 0, 4, -1, "2", 1.5 and 2, only the whole numbers that name one of four pieces stay, in
    // their order.
    EXPECT_EQ(s.turn->legal, (QList<int>{0, 2}));
    EXPECT_FALSE(s.turn->dice);
    EXPECT_FALSE(s.turnColour());
}

TEST(LudoMove, StepsFromTheYardJumpAndBackwardsTakeNone)
{
    auto m = LudoMove::fromJson(json(R"({"seat":0,"piece":1,"from":-1,"to":0})"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->steps(), QList<int>{0});
    m = LudoMove::fromJson(json(R"({"seat":0,"piece":1,"from":7,"to":7})"));
    EXPECT_TRUE(m->steps().isEmpty());
    m = LudoMove::fromJson(json(R"({"seat":0,"piece":1,"from":9,"to":3})"));
    EXPECT_TRUE(m->steps().isEmpty());
    m = LudoMove::fromJson(json(R"({"seat":0,"piece":1,"from":3,"to":6})"));
    // The starting cell is left out and the target included.
    EXPECT_EQ(m->steps(), (QList<int>{4, 5, 6}));
}

TEST(LudoMove, AMillionStepsAreHeldToTheBoard)
{
    const auto m = LudoMove::fromJson(json(R"({"seat":0,"piece":0,"from":0,"to":1000000})"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->to, 56);
    // The target is held to 56 first, so the steps are 1 to 56 and the list cannot grow with the
    // number sent.
    EXPECT_EQ(m->steps().size(), 56);
}

TEST(LudoMove, WithoutWholeSeatOrPieceItIsSkipped)
{
    EXPECT_FALSE(LudoMove::fromJson(json(R"({"seat":"0","piece":1,"from":1,"to":2})")));
    EXPECT_FALSE(LudoMove::fromJson(json(R"({"seat":0,"from":1,"to":2})")));
    const auto m = LudoMove::fromJson(json(R"({"seat":1,"piece":2,"from":1,"to":2,"captured":[{"seat":0,"piece":3},{"seat":"x"}]})"));
    ASSERT_TRUE(m);
    // A bad captured entry is dropped by itself; the move around it stays.
    EXPECT_EQ(m->captured, (QList<QPair<int, int>>{{0, 3}}));
}

}  // namespace
