/*
 * Checks where pieces land on a board 15 units wide and high, with x growing with the column and y
 * growing downwards. The first half tests ludoCellCenter, its tables and the quarter turn. The
 * second half passes piece lists to ludoPawnPlaces, which adds offsets for shared cells, scale,
 * drawing order and rotation. Several placement tests take ludoCellCenter as their reference, so
 * an error there can surface in both halves.
 */
#include "games/ludo/LudoGeometry.h"
#include "games/ludo/LudoPawnPlacement.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kv::games;

namespace {

// Cell centres lie at index plus 0.5, so row 1, column 8 is (8.5, 1.5). Progress -1 is the yard, 0
// to 50 the track, 51 to 55 the home column and 56 the finish.
struct CentreCase {
    const char* name;
    int colour;
    int piece;
    int progress;
    double x;
    double y;
};

class LudoCellCenterTest : public ::testing::TestWithParam<CentreCase> {};

TEST_P(LudoCellCenterTest, PointOnTheBoard)
{
    const CentreCase& c = GetParam();
    const QPointF p = ludoCellCenter(c.colour, c.piece, c.progress);
    EXPECT_NEAR(p.x(), c.x, 1e-9);
    EXPECT_NEAR(p.y(), c.y, 1e-9);
}

// Blue wraps because its start is index 39, and 39 + 13 = 52 is index 0 again. Finished pieces
// stand 0.42 apart around 7.5: red piece 0 is at 7.5 - 1.5 * 0.42 = 6.87. Yellow's row runs the
// other way, so its piece 1 is at 7.71, and progress 900 counts as 56.
INSTANTIATE_TEST_SUITE_P(
    Cases, LudoCellCenterTest,
    ::testing::Values(CentreCase{"BlueYardPiece2", 3, 2, -1, 2, 13},
                      CentreCase{"GreenStart", 1, 0, 0, 8.5, 1.5},
                      CentreCase{"YellowLastTrackCell", 2, 0, 50, 14.5, 7.5},
                      CentreCase{"RedFirstHomeCell", 0, 0, 51, 1.5, 7.5},
                      CentreCase{"RedFinishedPiece0", 0, 0, 56, 6.65, 6.87},
                      CentreCase{"BlueWrapsOntoRedStart", 3, 0, 13, 1.5, 6.5},
                      CentreCase{"RedYardPiece3", 0, 3, -1, 4, 4},
                      CentreCase{"GreenLastHomeCell", 1, 0, 55, 7.5, 5.5},
                      CentreCase{"RedFinishedPiece3", 0, 3, 56, 6.65, 7.5 + 1.5 * 0.42},
                      CentreCase{"YellowFinishedBeyond", 2, 1, 900, 8.35, 7.5 - 0.5 * 0.42 * -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LudoGeometry, TablesAreWhatTheBoardShows)
{
    // Every track step moves to a neighbouring cell, and the lap closes.
    for (int i = 0; i < kLudoTrackLength; ++i) {
        const LudoCell a = ludoTrack[static_cast<size_t>(i)];
        const LudoCell b = ludoTrack[static_cast<size_t>((i + 1) % kLudoTrackLength)];
        // A diagonal step changes row and column by one each, which makes 2 the bound and not 1.
        EXPECT_LE(std::abs(a.row - b.row) + std::abs(a.column - b.column), 2) << i;
    }
    EXPECT_EQ(ludoStartIndex(2), 26);
    EXPECT_TRUE(ludoIsStarCell(47));
    EXPECT_FALSE(ludoIsStarCell(1));
    // The last home cell of each colour touches the centre block.
    for (const auto& column : ludoHomeColumns) {
        // Index 4 is the fifth home cell, reached at progress 55.
        const LudoCell last = column[4];
        EXPECT_TRUE((last.row >= 5 && last.row <= 9) && (last.column >= 5 && last.column <= 9));
    }
}

TEST(LudoGeometry, AnyInputGivesAPointOnTheBoard)
{
    // Colours and pieces outside 0 to 3 must not index past a table, and INT_MAX must be bounded
    // before a non-zero start index is added, as the signed sum would overflow.
    for (int colour : {-7, -1, 0, 3, 4, 1000})
        for (int piece : {-5, 0, 3, 9})
            for (int progress : {INT_MIN, -2, 0, 25, 50, 51, 55, 56, 57, INT_MAX}) {
                const QPointF p = ludoCellCenter(colour, piece, progress);
                EXPECT_GE(p.x(), 0);
                EXPECT_LE(p.x(), 15);
                EXPECT_GE(p.y(), 0);
                EXPECT_LE(p.y(), 15);
            }
}

TEST(LudoGeometry, QuarterTurnIsClockwiseAboutTheCentre)
{
    // One turn takes (x, y) to (15 - y, x). Three turns move (3, 3) through (12, 3) and (12, 12)
    // to (3, 12).
    EXPECT_EQ(ludoQuarterTurn(QPointF(0, 0), 1), QPointF(15, 0));
    EXPECT_EQ(ludoQuarterTurn(QPointF(3, 3), 3), QPointF(3, 12));  // red yard to the bottom left
    EXPECT_EQ(ludoQuarterTurn(QPointF(2, 5), 4), QPointF(2, 5));
    // Negative turns count backwards, so -1 has to be brought to 3 and not left as a negative
    // remainder.
    EXPECT_EQ(ludoQuarterTurn(QPointF(2, 5), -1), ludoQuarterTurn(QPointF(2, 5), 3));
}

LudoBoardInputs inputsOf(QList<LudoPiece> pieces)
{
    LudoBoardInputs in;
    in.pieces = std::move(pieces);
    return in;
}

TEST(LudoPawnPlacement, TwoOnOneCellSitAboveAndBelow)
{
    // Grouping goes by board cell, not by progress: green starts at 13, and 13 + 44 = 57 is 5
    // after the 52-cell lap.
    const auto places = ludoPawnPlaces(inputsOf({{0, 0, 0, 5}, {1, 1, 2, 44}}));  // red 5 and green 44 meet on 5
    ASSERT_EQ(places.size(), 2);
    const QPointF cell = ludoCellCenter(0, 0, 5);
    EXPECT_NEAR(places[0].centre.x(), cell.x(), 1e-9);
    EXPECT_NEAR(places[0].centre.y(), cell.y() - 0.2, 1e-9);
    EXPECT_NEAR(places[1].centre.y(), cell.y() + 0.2, 1e-9);
    EXPECT_DOUBLE_EQ(places[0].scale, 0.72);
    EXPECT_DOUBLE_EQ(places[1].scale, 0.72);
}

TEST(LudoPawnPlacement, ThreeFanOutAt120Degrees)
{
    const auto places = ludoPawnPlaces(inputsOf({{0, 0, 0, 10}, {0, 0, 1, 10}, {0, 0, 2, 10}}));
    const QPointF cell = ludoCellCenter(0, 0, 10);
    ASSERT_EQ(places.size(), 3);
    for (int i = 0; i < 3; ++i) {
        // The first pawn is at -90 degrees, straight up because y grows downwards. The second is
        // at 30 degrees, about 0.173 right and 0.1 down.
        const double angle = i * 2 * M_PI / 3 - M_PI / 2;
        EXPECT_NEAR(places[i].centre.x(), cell.x() + 0.2 * std::cos(angle), 1e-9);
        EXPECT_NEAR(places[i].centre.y(), cell.y() + 0.2 * std::sin(angle), 1e-9);
    }
}

TEST(LudoPawnPlacement, YardAndFinishedPiecesAreNeverGrouped)
{
    // Two finished reds stand apart in their row; two colours finishing are each in their triangle.
    const auto places = ludoPawnPlaces(inputsOf({{0, 0, 0, 56}, {0, 0, 1, 60}, {1, 1, 0, 56}, {2, 2, 0, -1}}));
    for (const auto& place : places) {
        const QPointF plain = ludoCellCenter(place.piece.colour, place.piece.piece, place.piece.progress);
        EXPECT_EQ(place.centre, plain) << place.key.toStdString();
        // Progress 60 still counts as finished and gets 0.62, while the yard piece keeps full
        // size.
        EXPECT_DOUBLE_EQ(place.scale, place.piece.progress >= 56 ? 0.62 : 1.0);
    }
}

TEST(LudoPawnPlacement, MyMovablePawnsDrawLastThenTheTurnColour)
{
    LudoBoardInputs in = inputsOf({{0, 0, 0, 3}, {1, 1, 0, 3}, {0, 0, 1, 20}, {2, 2, 0, -1}});
    in.mySeat = 0;
    in.myLegal = {1};
    in.turnColour = 1;
    const auto places = ludoPawnPlaces(in);
    QStringList order;
    for (const auto& p : places)
        order << p.key;
    // Red 0 and yellow 0 have no priority and keep their input order. Green follows as the turn
    // colour, and red 1 comes last because piece 1 is in myLegal for seat 0.
    EXPECT_EQ(order, (QStringList{"p0_0", "p2_0", "p1_0", "p0_1"}));
    EXPECT_TRUE(places.last().movable);
    EXPECT_FALSE(places.first().movable);
}

TEST(LudoPawnPlacement, TurnedWithTheBoard)
{
    LudoBoardInputs in = inputsOf({{0, 0, 0, 0}});
    in.quarterTurns = 3;
    const auto places = ludoPawnPlaces(in);
    // The red start cell (6, 1) ends at the bottom of the left column.
    EXPECT_EQ(places[0].centre, QPointF(6.5, 13.5));
}

}  // namespace
