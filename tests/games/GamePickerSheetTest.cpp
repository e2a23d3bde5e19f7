/*
 * Checks the sheet that offers a room's games and turns a click into a GamePick.
 * GamePickerData::fromStatus combines the door's status JSON with the user's right to open games,
 * and the sheet builds its cards, close button or empty text from that. A click is reported
 * through the picked signal, while ask() shows the sheet over a window and hands the choice back
 * to a waiting coroutine.
 */
#include "games/GamePickerSheet.h"

#include "core/async/Spawn.h"
#include "support/TestWait.h"

#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using kv::games::GameCard;
using kv::games::GamePick;
using kv::games::GamePickerData;
using kv::games::GamePickerSheet;

QJsonObject status(const char* text) { return QJsonDocument::fromJson(QByteArray(text)).object(); }

// Five entries that give three cards: chess is left out, and so is the entry whose id is a number.
// Hand, ludo and warDrums land at indexes 0, 1 and 2, with ludo as the running game and warDrums
// without a name.
const char* kRoom = R"({"available":[{"id":"hand","name":"الهاند","minPlayers":2},{"id":"chess","name":"شطرنج"},
  {"id":"ludo","name":"لودو"},{"id":"warDrums","minPlayers":4},{"id":7}],"active":{"matchId":"m1","game":"ludo"}})";

TEST(GamePickerSheet, ShowsTheThreeKindsInServerOrderWithTheirTexts)
{
    const GamePickerData data = GamePickerData::fromStatus(status(kRoom), true);
    GamePickerSheet sheet(data);
    ASSERT_EQ(sheet.cardCount(), 3);  // chess and the odd entry are not shown
    EXPECT_EQ(sheet.card(0)->emoji(), QStringLiteral("🃏"));
    EXPECT_EQ(sheet.card(0)->title(), QStringLiteral("الهاند"));
    EXPECT_EQ(sheet.card(0)->subtitle(), QStringLiteral("فريقان · 2 لاعبان على الأقلّ"));
    EXPECT_EQ(sheet.card(1)->emoji(), QStringLiteral("🎲"));
    EXPECT_EQ(sheet.card(1)->subtitle(), QStringLiteral("🟢 جارية الآن — اضغط للانضمام"));
    EXPECT_TRUE(sheet.card(1)->isRunning());
    EXPECT_EQ(sheet.card(2)->emoji(), QStringLiteral("🥁"));
    EXPECT_EQ(sheet.card(2)->title(), QStringLiteral("warDrums"));  // no name: its id
    EXPECT_EQ(sheet.card(2)->subtitle(), QStringLiteral("فريقان · 4 لاعبان على الأقلّ"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(sheet.card(i)->isEnabled());
        EXPECT_DOUBLE_EQ(sheet.card(i)->opacity(), 1.0);
    }
    // The close button needs both a running game and the right to manage it. The next two tests
    // each take one of these away.
    ASSERT_TRUE(sheet.closeButton());
    EXPECT_EQ(sheet.closeButton()->text(), QStringLiteral("إغلاق اللعبة الجارية"));
    EXPECT_FALSE(sheet.emptyLabel());
}

TEST(GamePickerSheet, WithoutTheRightOnlyTheRunningGameCanBeJoined)
{
    GamePickerSheet sheet(GamePickerData::fromStatus(status(kRoom), false));
    sheet.resize(360, 500);
    sheet.show();
    EXPECT_FALSE(sheet.closeButton());
    EXPECT_FALSE(sheet.card(0)->isEnabled());
    EXPECT_DOUBLE_EQ(sheet.card(0)->opacity(), 0.45);
    EXPECT_TRUE(sheet.card(1)->isEnabled());
    QSignalSpy picked(&sheet, &GamePickerSheet::picked);
    // The click on the disabled card must stay silent; the count of 0 is checked before the click
    // that is meant to work.
    QTest::mouseClick(sheet.card(0), Qt::LeftButton);
    EXPECT_EQ(picked.count(), 0);
    QTest::mouseClick(sheet.card(1), Qt::LeftButton);
    ASSERT_EQ(picked.count(), 1);
    // The flag is true because ludo is already running, so the pick joins it. With no game
    // running, the same card gives false and opens one, as in the next test.
    EXPECT_EQ(picked.at(0).at(0).value<GamePick>(), (GamePick{QStringLiteral("ludo"), true}));
}

TEST(GamePickerSheet, NoGameRunningMeansNoCloseButtonAndAPickOpens)
{
    GamePickerSheet sheet(GamePickerData::fromStatus(status(R"({"available":[{"id":"ludo"}]})"), true));
    sheet.show();
    EXPECT_FALSE(sheet.closeButton());
    EXPECT_EQ(sheet.card(0)->subtitle(), QStringLiteral("2 إلى 4 لاعبين · المقاعد الفارغة يملؤها بوت"));
    QSignalSpy picked(&sheet, &GamePickerSheet::picked);
    QTest::mouseClick(sheet.card(0), Qt::LeftButton);
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.at(0).at(0).value<GamePick>(), (GamePick{QStringLiteral("ludo"), false}));
}

TEST(GamePickerSheet, NoGamesShowsTheEmptyText)
{
    // An empty status object stands for a reply without a game list: it gives no cards and one
    // explaining label, which is absent when cards exist.
    GamePickerSheet sheet(GamePickerData::fromStatus(QJsonObject{}, true));
    EXPECT_EQ(sheet.cardCount(), 0);
    ASSERT_TRUE(sheet.emptyLabel());
    EXPECT_EQ(sheet.emptyLabel()->text(), QStringLiteral("لا ألعاب متاحة في هذه الغرفة"));
}

TEST(GamePickerSheet, AskGivesTheCloseResultOrNothingWhenDismissed)
{
    QWidget window;
    window.resize(400, 700);
    window.show();
    // The outer optional tells whether ask() has returned, the inner one whether anything was
    // chosen. A single level could not tell a dismissed sheet from one that is still open.
    std::optional<std::optional<GamePick>> result;
    // The lambda is a coroutine that reaches result and window through its captures, so it is kept
    // in a named variable that outlives both runs.
    auto run = [&]() -> QCoro::Task<> {
        result = co_await GamePickerSheet::ask(&window, GamePickerData::fromStatus(status(kRoom), true));
    };
    kv::core::spawn(run());
    GamePickerSheet* sheet = nullptr;
    ASSERT_TRUE(kv::test::waitUntil([&] { return (sheet = window.findChild<GamePickerSheet*>()) != nullptr; }));
    QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
    ASSERT_TRUE(kv::test::waitUntil([&] { return result.has_value(); }));
    ASSERT_TRUE(result->has_value());
    // Closing is expressed as a pick without a game id, which applyPick takes as the request to
    // end the running game.
    EXPECT_EQ(**result, (GamePick{QString(), false}));

    result.reset();
    // Carries out the pending deletion of the first sheet now; otherwise findChild could return
    // the old sheet in place of the new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    kv::core::spawn(run());
    ASSERT_TRUE(kv::test::waitUntil([&] {
        sheet = window.findChild<GamePickerSheet*>();
        return sheet && sheet->isVisible();
    }));
    auto* overlay = sheet->parentWidget();
    // Climbs from the sheet to the overlay around it, comparing class names so that the overlay's
    // header is not needed here.
    while (overlay && !overlay->inherits("kv::core::OverlaySheet"))
        overlay = overlay->parentWidget();
    ASSERT_TRUE(overlay);
    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(5, 5));  // the dimmed area
    ASSERT_TRUE(kv::test::waitUntil([&] { return result.has_value(); }));
    // Dismissing gives an empty inner value, distinct from the close pick above, so a caller can
    // tell doing nothing from ending the game.
    EXPECT_FALSE(result->has_value());
}

}  // namespace
