/*
 * Tests the War Drums board from its JSON up to the widgets that draw it. Board entries become a
 * fixed list of 42 cells, cell numbers become faces, and weapon ids become a picture or an emoji.
 * The layout turns a size into cell rectangles and back into cell numbers, and the board widget
 * uses its cells to decide which taps count. Much of the input is deliberately wrong, and the
 * expected answer is a default or a bounded value, not a failure.
 */
#include "games/war_drums/BoardCellFace.h"
#include "games/war_drums/WarDrumsBoard.h"
#include "games/war_drums/WarDrumsBoardLayout.h"
#include "games/war_drums/WarDrumsCell.h"
#include "games/war_drums/WarDrumsCentreView.h"
#include "games/war_drums/WarDrumsEffect.h"
#include "games/war_drums/WarDrumsTexts.h"
#include "games/war_drums/WarDrumsWeapons.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace kv::games;

// The number is a QJsonValue so that tests can also pass text, fractions and infinity.
QJsonObject cell(QJsonValue n, bool revealed, QJsonValue weapon = QJsonValue::Null)
{
    return QJsonObject{{"cell", n}, {"revealed", revealed}, {"weaponId", weapon}};
}

TEST(WarDrumsCellTest, EmptyOrMissingBoardIsFortyTwoHiddenCells)
{
    const auto cells = WarDrumsCell::readBoard({});
    ASSERT_EQ(cells.size(), 42);
    for (int i = 0; i < 42; ++i) {
        // Cell numbers start at 1 and list indexes at 0, so cell n is found at n - 1.
        EXPECT_EQ(cells[i].cell, i + 1);
        EXPECT_FALSE(cells[i].revealed);
        EXPECT_FALSE(cells[i].weaponId);
    }
}

TEST(WarDrumsCellTest, FirstOfARepeatedNumberWinsAndBadNumbersAreDropped)
{
    // Every entry with a bad number is marked revealed, so if one were accepted the count below
    // would rise above 1. The second entry for 5 is hidden and must not undo the first.
    const QJsonArray board{cell(5, true, "w07"), cell(5, false), cell(0, true), cell(43, true), cell(2.5, true),
                           cell("3", true), cell(std::numeric_limits<double>::infinity(), true), QJsonValue(7)};
    const auto cells = WarDrumsCell::readBoard(board);
    ASSERT_EQ(cells.size(), 42);
    EXPECT_TRUE(cells[4].revealed);
    EXPECT_EQ(cells[4].weaponId, QStringLiteral("w07"));
    int revealed = 0;
    for (const auto& c : cells)
        revealed += c.revealed ? 1 : 0;
    EXPECT_EQ(revealed, 1);
}

struct FaceCase {
    int cell;
    const char* text;
    bool number;
};
class BoardCellFaceTest : public ::testing::TestWithParam<FaceCase> {};

TEST_P(BoardCellFaceTest, ShowsTheFaceOfItsEntry)
{
    const BoardCellFace f = BoardCellFace::forCell(GetParam().cell);
    EXPECT_EQ(f.text(), QString::fromUtf8(GetParam().text));
    EXPECT_EQ(f.isNumber(), GetParam().number);
}

// Numbers run to 24 and pictures start at 25. Outside 1 to 42 the faces repeat every 42 cells: 43
// shows 1, 0 shows the face of 42, and -17 + 42 = 25 shows the flag.
INSTANTIATE_TEST_SUITE_P(Faces, BoardCellFaceTest,
                         ::testing::Values(FaceCase{1, "1", true}, FaceCase{24, "24", true}, FaceCase{25, "🚩", false},
                                           FaceCase{42, "🐪", false}, FaceCase{43, "1", true}, FaceCase{0, "🐪", false},
                                           FaceCase{-17, "🚩", false}));

TEST(BoardCellFaceTest, TheSmallestNumberStillHasAFace)
{
    // A wrap that began with cell - 1 in plain int would overflow at this value.
    EXPECT_FALSE(BoardCellFace::forCell(std::numeric_limits<int>::min()).text().isEmpty());
}

TEST(WarDrumsWeaponsTest, OnlyTheTablesIdsMapToAPicture)
{
    EXPECT_EQ(weaponAssetPath("w01"), QStringLiteral(":/games/war_drums/weapons/w01.webp"));
    EXPECT_EQ(weaponAssetPath("w42"), QStringLiteral(":/games/war_drums/weapons/w42.webp"));
    // The id becomes part of a resource path, so it has to match a table entry exactly, including
    // case and length. The Arabic-Indic digits are here because QChar::isDigit accepts them too.
    for (const char* bad : {"w00", "w43", "w1", "W01", "w01 ", "../w01", "w٠١", "", "w01.webp", "/etc/passwd"}) {
        EXPECT_FALSE(weaponAssetPath(QString::fromUtf8(bad))) << bad;
        EXPECT_EQ(weaponEmoji(QString::fromUtf8(bad)), QStringLiteral("❓")) << bad;
    }
    EXPECT_EQ(weaponEmoji("w29"), QStringLiteral("💣"));
    EXPECT_EQ(weaponIds().size(), 42);
}

TEST(WarDrumsWeaponsTest, EveryPictureReadsAndAnUnknownIdShowsItsEmoji)
{
    for (const QString& id : weaponIds())
        EXPECT_FALSE(WarDrumsCentreView::weaponPicture(id).isNull()) << id.toStdString();
    // One view is used throughout, so each call must also replace what the previous one showed:
    // emoji, then picture, then nothing.
    WarDrumsCentreView view;
    view.setWeapon(QStringLiteral("w99"));
    EXPECT_EQ(view.shown(), QStringLiteral("❓"));
    view.setWeapon(QStringLiteral("w05"));
    EXPECT_EQ(view.shown(), QStringLiteral("picture"));
    view.setWeapon(std::nullopt);
    EXPECT_EQ(view.shown(), QString());
}

TEST(WarDrumsEffectTest, DamageIsHeldToItsRangeAndTargetsToTheTwoTeams)
{
    auto read = [](QJsonValue damage, QJsonValue target = "blue") {
        return WarDrumsEffect::fromJson(QJsonObject{{"byUid", "a"}, {"damage", damage}, {"target", target}});
    };
    EXPECT_EQ(read(12).damage, 12);
    EXPECT_EQ(read(-5).damage, 0);
    // Converting a double beyond the int range is undefined in C++, so the bound has to be applied
    // before the conversion.
    EXPECT_EQ(read(1e300).damage, WarDrumsEffect::kMaxDamage);
    EXPECT_EQ(read(std::numeric_limits<double>::infinity()).damage, WarDrumsEffect::kMaxDamage);
    // Text is not converted to a number and reads as 0.
    EXPECT_EQ(read("9").damage, 0);
    // An unknown team leaves only the target empty.
    EXPECT_EQ(read(5, "green").target, std::nullopt);
    EXPECT_EQ(read(5, "red").target, QStringLiteral("red"));
}

TEST(WarDrumsLayoutTest, TheRingRunsRightToLeftWithTheSidesBetween)
{
    // Sixteen cells of 40 with fifteen gaps of 5 give a width of 715; seven rows with six gaps
    // give 310. Cell 1 is at the right end, at 15 * 45 = 675. Cells 1 to 16 are the top row, 17 to
    // 32 the bottom, 33 to 37 the right side and 38 to 42 the left.
    const WarDrumsBoardLayout l(QSizeF(16 * 40 + 75, 7 * 40 + 30));
    EXPECT_DOUBLE_EQ(l.cellSize(), 40);
    EXPECT_EQ(l.cellRect(1), QRectF(675, 0, 40, 40));
    EXPECT_EQ(l.cellRect(16), QRectF(0, 0, 40, 40));
    EXPECT_EQ(l.cellRect(17), QRectF(675, 270, 40, 40));
    EXPECT_EQ(l.cellRect(33), QRectF(675, 45, 40, 40));
    EXPECT_EQ(l.cellRect(38), QRectF(0, 45, 40, 40));
    // One cell and one gap come off each side: 715 - 90 = 625 and 310 - 90 = 220.
    EXPECT_EQ(l.centreRect(), QRectF(45, 45, 625, 220));
    EXPECT_EQ(l.cellAt(QPointF(680, 5)), 1);
}

TEST(WarDrumsBoardTest, ATinyAreaDrawsNothingAndNeverFails)
{
    const WarDrumsBoardLayout l(QSizeF(50, 20));
    EXPECT_FALSE(l.isUsable());
    EXPECT_TRUE(l.cellRect(1).isEmpty());
    // 0 means no cell, which is unambiguous because numbering starts at 1.
    EXPECT_EQ(l.cellAt(QPointF(1, 1)), 0);
    WarDrumsBoard board;
    board.resize(50, 20);
    EXPECT_FALSE(board.grab().isNull());
    board.resize(0, 0);
    board.grab();
}

TEST(WarDrumsBoardTest, OnlyAHiddenCellOfAnInteractiveBoardTakesATap)
{
    WarDrumsBoard board;
    board.resize(800, 340);
    // Only cell 3 is sent; cell 2 is absent and therefore hidden.
    board.setBoard(QJsonArray{cell(3, true, "w01")});
    QList<int> picks;
    board.setPickCallback([&](int n, QPoint) { picks.append(n); });
    QTest::mouseClick(&board, Qt::LeftButton, {}, board.cellRect(2).center());
    EXPECT_TRUE(picks.isEmpty()) << "not interactive";
    board.setInteractive(true);
    QTest::mouseClick(&board, Qt::LeftButton, {}, board.cellRect(3).center());
    EXPECT_TRUE(picks.isEmpty()) << "revealed";
    // The same point as the first click, so the interactive switch alone makes the difference.
    QTest::mouseClick(&board, Qt::LeftButton, {}, board.cellRect(2).center());
    EXPECT_EQ(picks, QList<int>{2});
}

TEST(WarDrumsTextsTest, RefusalsHaveTheirTexts)
{
    EXPECT_EQ(warDrumsRejectText("not_your_turn"), QStringLiteral("ليس دورك"));
    EXPECT_EQ(warDrumsRejectText("blue_empty"), QStringLiteral("كلّ فريق يحتاج لاعبًا واحدًا على الأقلّ"));
    // An unknown code gets the general text and not an empty string.
    EXPECT_EQ(warDrumsRejectText("whatever"), QStringLiteral("تعذّر تنفيذ الطلب"));
}

}  // namespace
