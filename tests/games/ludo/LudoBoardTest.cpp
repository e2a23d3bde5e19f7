#include "games/ludo/LudoBoard.h"
#include "games/ludo/LudoGeometry.h"
#include "games/ludo/LudoPawn.h"

#include <QDir>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace kv::games;

namespace {

constexpr int kSide = 450;  // 30 px cells

QColor pixelAtCell(const QImage& shot, double x, double y, double cell)
{
    return shot.pixelColor(QPointF(x * cell, y * cell).toPoint());
}

LudoBoardInputs fullBoard()
{
    LudoBoardInputs in;
    in.coloursInUse = {0, 1, 2};  // blue has no seat
    for (int seat = 0; seat < 3; ++seat)
        for (int piece = 0; piece < 4; ++piece)
            in.pieces.append({seat, seat, piece, -1});
    in.pieces[0].progress = 0;   // red on its start
    in.pieces[1].progress = 56;  // red finished
    in.pieces[4].progress = 44;  // green on red's track index 5 ...
    in.pieces[2].progress = 5;   // ... with a red: a pair
    in.pieces[8].progress = 53;  // yellow in its home column
    in.quarterTurns = 3;
    in.mySeat = 0;
    in.myLegal = {0, 2};
    in.turnColour = 0;
    return in;
}

class LudoBoardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        board.resize(kSide, kSide);
        board.setInputs(fullBoard());
        board.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));
    }
    LudoBoard board;
};

TEST_F(LudoBoardTest, TurnedSoMyYardIsBottomLeft)
{
    const QImage shot = board.grab().toImage();
    QDir().mkpath(QStringLiteral(KV_TEST_BIN_DIR "/screenshots"));
    shot.save(QStringLiteral(KV_TEST_BIN_DIR "/screenshots/ludo-board-turned-3.png"));
    const double cell = board.cellSize();
    // The red yard's border stands at the bottom left, green's at the top left.
    EXPECT_EQ(pixelAtCell(shot, 0.4, 14.0, cell), QColor(ludoColors[0]));
    EXPECT_EQ(pixelAtCell(shot, 0.4, 1.0, cell), QColor(ludoColors[1]));
    // Green's start cell (1, 8) turned to the left arm; red's own start holds its glowing pawn.
    EXPECT_EQ(pixelAtCell(shot, 1.2, 6.2, cell), QColor(ludoColors[1]));
    // The pawn of red piece 0 stands on that cell.
    LudoPawn* red0 = board.pawn(QStringLiteral("p0_0"));
    ASSERT_NE(red0, nullptr);
    const QPointF centre = QRectF(red0->geometry()).center();
    EXPECT_NEAR(centre.x(), 6.5 * cell, 1.0);
    EXPECT_NEAR(centre.y(), 13.5 * cell, 1.0);
}

TEST_F(LudoBoardTest, AColourWithoutASeatIsGreyedButKeepsItsTrackColours)
{
    const QImage shot = board.grab().toImage();
    const double cell = board.cellSize();
    // Blue's yard (bottom left unturned) is at the bottom right after three turns... find it by the turn.
    const QPointF blueYardEdge = ludoQuarterTurn(QPointF(0.4, 14.0), 3);
    const QColor yard = pixelAtCell(shot, blueYardEdge.x(), blueYardEdge.y(), cell);
    EXPECT_NE(yard, QColor(ludoColors[3]));
    EXPECT_LT(yard.saturation(), QColor(ludoColors[3]).saturation());
    // Its start cell (track 39, cell (13, 6)) and home column keep the full blue.
    const QPointF start = ludoQuarterTurn(QPointF(6.15, 13.85), 3);
    EXPECT_EQ(pixelAtCell(shot, start.x(), start.y(), cell), QColor(ludoColors[3]));
    const QPointF home = ludoQuarterTurn(QPointF(7.15, 11.85), 3);
    EXPECT_EQ(pixelAtCell(shot, home.x(), home.y(), cell), QColor(ludoColors[3]));
}

TEST_F(LudoBoardTest, OnePawnPerPieceKeyedBySeatAndPiece)
{
    EXPECT_EQ(board.findChildren<LudoPawn*>().size(), 12);
    EXPECT_NE(board.pawn(QStringLiteral("p2_3")), nullptr);
    EXPECT_EQ(board.pawn(QStringLiteral("p3_0")), nullptr);
    // My legal pawns glow and are drawn on top; the finished one is smaller.
    EXPECT_TRUE(board.pawn(QStringLiteral("p0_0"))->isHighlighted());
    EXPECT_FALSE(board.pawn(QStringLiteral("p0_1"))->isHighlighted());
    EXPECT_FALSE(board.pawn(QStringLiteral("p1_0"))->isHighlighted());
    const QList<LudoPawn*> order = board.pawnsInDrawOrder();
    EXPECT_TRUE(order.last()->isHighlighted());
    EXPECT_NEAR(board.pawn(QStringLiteral("p0_1"))->pawnSide(), board.cellSize() * 0.8 * 0.62, 1e-6);
    EXPECT_NEAR(board.pawn(QStringLiteral("p0_2"))->pawnSide(), board.cellSize() * 0.8 * 0.72, 1e-6);
}

TEST_F(LudoBoardTest, ATapOnAMovablePawnNamesThePiece)
{
    QList<int> moved;
    board.setOnMove([&](int piece) { moved.append(piece); });
    LudoPawn* legal = board.pawn(QStringLiteral("p0_2"));
    QTest::mouseClick(legal, Qt::LeftButton, {}, legal->rect().center());
    // A tap on a pawn that may not move reaches no callback.
    LudoPawn* other = board.pawn(QStringLiteral("p1_1"));
    QTest::mouseClick(other, Qt::LeftButton, {}, other->rect().center());
    EXPECT_EQ(moved, QList<int>{2});
}

TEST_F(LudoBoardTest, AMovedPawnGlidesToItsNewCell)
{
    LudoBoardInputs in = board.inputs();
    in.pieces[0].progress = 1;
    board.setInputs(in);
    LudoPawn* red0 = board.pawn(QStringLiteral("p0_0"));
    auto* glide = red0->findChild<QPropertyAnimation*>(QStringLiteral("glide"));
    ASSERT_NE(glide, nullptr);
    EXPECT_EQ(glide->duration(), LudoBoard::kGlideMs);
    QSignalSpy done(glide, &QAbstractAnimation::finished);
    ASSERT_TRUE(done.wait(2000));
    const QPointF target = ludoQuarterTurn(ludoCellCenter(0, 0, 1), 3) * board.cellSize();
    EXPECT_NEAR(QRectF(red0->geometry()).center().x(), target.x(), 1.0);
    EXPECT_NEAR(QRectF(red0->geometry()).center().y(), target.y(), 1.0);
}

TEST_F(LudoBoardTest, TheBoardPixmapIsPaintedAgainOnlyWhenTurnOrColoursChange)
{
    board.grab();
    const int first = board.boardRenders();
    LudoBoardInputs in = board.inputs();
    in.pieces[5].progress = 3;
    in.myLegal = {};
    board.setInputs(in);
    board.grab();
    EXPECT_EQ(board.boardRenders(), first);
    in.coloursInUse.insert(3);
    board.setInputs(in);
    board.grab();
    EXPECT_EQ(board.boardRenders(), first + 1);
    in.quarterTurns = 0;
    board.setInputs(in);
    board.grab();
    EXPECT_EQ(board.boardRenders(), first + 2);
}

TEST(LudoBoardPicture, UnturnedForASpectator)
{
    LudoBoard board;
    board.resize(kSide, kSide);
    LudoBoardInputs in = fullBoard();
    in.quarterTurns = 0;
    in.mySeat.reset();
    in.myLegal.clear();
    board.setInputs(in);
    const QImage shot = board.grab().toImage();
    shot.save(QStringLiteral(KV_TEST_BIN_DIR "/screenshots/ludo-board-spectator.png"));
    EXPECT_EQ(pixelAtCell(shot, 0.4, 1.0, board.cellSize()), QColor(ludoColors[0]));
    for (LudoPawn* pawn : board.findChildren<LudoPawn*>())
        EXPECT_FALSE(pawn->isHighlighted());
}

}  // namespace
