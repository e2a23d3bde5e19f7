#include "games/GameRoomFixture.h"

#include "core/async/Spawn.h"
#include "games/GameNavigation.h"
#include "games/GameTexts.h"
#include "games/GameUnavailablePage.h"
#include "games/OngoingGameBanner.h"
#include "support/LogCapture.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using kv::games::GamePick;
using kv::games::GameTexts;
using kv::test::await;
using kv::test::waitUntil;

class GameLaunchTest : public kv::test::GameRoomFixture {
protected:
    // Lists the routes called so far in order of arrival, so the last entry tells what the client
    // asked the door most recently.
    QStringList doorRoutes()
    {
        QStringList out;
        for (const auto& r : door().requests())
            out.append(r.route);
        return out;
    }
};

TEST_F(GameLaunchTest, MasterOpensLudoSeesTheSnackAndTheGuestJoinsFromTheBanner)
{
    auto& mona = enter(QStringLiteral("Master Mona"), QStringLiteral("master pass"));
    auto& monaGames = roomGames(mona, true);
    // The flag in a pick chooses between joining a running game (true) and opening a new one
    // (false). A default pick without a game id closes the running game.
    await(monaGames.applyPick(GamePick{QStringLiteral("ludo"), false}));
    EXPECT_EQ(host(0).snacks, QStringList{GameTexts::opened});
    EXPECT_EQ(host(0).durations.at(0), 4000ms);
    // The active game is known without a separate poll here, because a pick ends by asking the
    // door for its status.
    ASSERT_TRUE(monaGames.activeGame());
    EXPECT_EQ(monaGames.activeGame()->value(QLatin1String("game")).toString(), QStringLiteral("ludo"));

    // A guest of the room sees the banner at the next poll, taps it and lands on the ludo page.
    auto& guest = enter(QStringLiteral("Guest Ghada"));
    // The false gives this page no right to open games. The banner and the games entry must appear
    // all the same once a game is running.
    auto& guestGames = roomGames(guest, false);
    QWidget chat(router->topPage());
    chat.resize(300, 400);
    chat.show();
    guestGames.attach(&chat, router->topPage());
    // The game is already running on the server, but the page learns of it through its own poll.
    EXPECT_FALSE(guestGames.banner()->isShown());
    await(guestGames.pollGame());
    ASSERT_TRUE(guestGames.activeGame());
    EXPECT_TRUE(guestGames.banner()->isShown());
    EXPECT_EQ(guestGames.banner()->titleText(), QStringLiteral("لودو جارية"));
    EXPECT_TRUE(guestGames.showsGamesEntry());

    guestGames.enterActiveGame();
    ASSERT_TRUE(waitUntil([&] { return router->topName() == QLatin1String("/game:portrait/ludo"); }));
    ASSERT_TRUE(session->client());
    EXPECT_EQ(session->kind(), QStringLiteral("ludo"));
    EXPECT_EQ(session->roomId(), QStringLiteral("1001"));
    EXPECT_EQ(session->avatarOf(QStringLiteral("x")), QStringLiteral("http://127.0.0.1/avatars/x"));
    EXPECT_FALSE(guestGames.banner()->isShown());  // hidden while the session holds a client
    auto* page = qobject_cast<kv::games::GameUnavailablePage*>(router->topPage());
    ASSERT_TRUE(page);
    // The page is a placeholder with a text, yet the session behind it holds a real client that
    // joins the match.
    EXPECT_EQ(page->label()->text(), QStringLiteral("اللعبة غير متاحة بعد"));
    // The uid arrives with the welcome, so the socket is open from here on. A client that is not
    // open sends nothing, and the leave expected below would be lost.
    ASSERT_TRUE(waitUntil([&] { return session->client()->myUid() == guest.uid; }));

    // Leaving the room ends the game: the server records the leave.
    router->pop();
    // The guest's room was created last, so this destroys that room and with it ends the session.
    // The master's room stays.
    rooms.pop_back();
    EXPECT_FALSE(session->client());
    ASSERT_TRUE(waitUntil([&] { return !gameServer().intents(guest.uid).isEmpty(); }));
    // Exactly one intent: ending the session must not send the leave twice.
    EXPECT_EQ(gameServer().intents(guest.uid).size(), 1);
    EXPECT_EQ(gameServer().intents(guest.uid).at(0).value(QLatin1String("type")).toString(), QStringLiteral("leave"));
}

TEST_F(GameLaunchTest, APickDuringASessionOnlyReopensThePage)
{
    auto& mona = enter(QStringLiteral("Master Mona"), QStringLiteral("master pass"));
    auto& games = roomGames(mona, true);
    await(games.applyPick(GamePick{QStringLiteral("ludo"), false}));
    games.enterActiveGame();
    ASSERT_TRUE(waitUntil([&] { return router->topName() == QLatin1String("/game:portrait/ludo"); }));
    // Minimizing takes the page off the router, back to depth 1, but keeps the session and its
    // client alive.
    kv::games::minimizeGamePage(*router, *session);
    EXPECT_TRUE(session->isMinimized());
    EXPECT_EQ(router->depth(), 1);
    const int before = int(door().requests().size());
    // Picks hand on purpose while ludo is running: the page that returns must be the ludo one. The
    // call is spawned and the router is watched for the result.
    kv::core::spawn(games.applyPick(GamePick{QStringLiteral("hand"), false}));
    ASSERT_TRUE(waitUntil([&] { return router->topName() == QLatin1String("/game:portrait/ludo"); }));
    EXPECT_FALSE(session->isMinimized());
    EXPECT_EQ(int(door().requests().size()), before);  // nothing opened, whatever was picked
}

struct DoorCase {
    const char* name;
    const char* route;  // the door route answered raw
    int status;
    const char* body;
    const char* contentType;
    GamePick pick;
    QString snack;
    // Whether the session should hold a client afterwards. The rows below all expect none, since a
    // failed open, join or close must not start one.
    bool client;
};
void PrintTo(const DoorCase& c, std::ostream* os) { *os << c.name; }

// GameLaunchTest is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class LaunchTable : public GameLaunchTest, public ::testing::WithParamInterface<DoorCase> {};

TEST_P(LaunchTable, ShowsTheRightTextAndPollsAfter)
{
    const DoorCase& c = GetParam();
    auto& mona = enter(QStringLiteral("Master Mona"), QStringLiteral("master pass"));
    auto& games = roomGames(mona, true);
    // Replaces the answer of the route under test alone, so the status poll that follows still
    // gets the door's normal reply.
    door().setRawAnswer(QString::fromLatin1(c.route), c.status, QByteArray(c.body), QByteArray(c.contentType));
    await(games.applyPick(c.pick));
    // Comparing the whole list also rules out a second message for the same failure.
    EXPECT_EQ(host(0).snacks, QStringList{c.snack});
    EXPECT_EQ(session->client() != nullptr, c.client);
    EXPECT_EQ(doorRoutes().last(), QStringLiteral("status"));  // the poll still ran
}

const GamePick kJoin{QStringLiteral("ludo"), true};
const GamePick kOpen{QStringLiteral("ludo"), false};
// Expected when the answer offers no usable reason: a numeric one, a 500 without any, an HTML
// body, or a join reply that lacks its token.
const QString kGeneric = QStringLiteral("تعذّر فتح اللعبة");

// The text follows the reason and not the HTTP status: three 403 rows with different reasons
// expect three different texts, and a fourth with a numeric reason falls back to the generic one.
// A wsUrl that is missing, empty or plain ws to a remote host counts as not configured. The close
// row has a failure text of its own.
INSTANTIATE_TEST_SUITE_P(
    Door, LaunchTable,
    ::testing::Values(
        DoorCase{"joinWithoutWsUrl", "join", 200, R"({"ok":true,"token":"t"})", "application/json", kJoin,
                 GameTexts::notConfigured, false},
        DoorCase{"joinEmptyWsUrl", "join", 200, R"({"ok":true,"token":"t","wsUrl":""})", "application/json", kJoin,
                 GameTexts::notConfigured, false},
        DoorCase{"joinPlainRemoteWs", "join", 200, R"({"ok":true,"token":"t","wsUrl":"ws://games.example.com/game"})",
                 "application/json", kJoin, GameTexts::notConfigured, false},
        DoorCase{"joinWithoutToken", "join", 200, R"({"ok":true,"wsUrl":"ws://127.0.0.1:9/game"})", "application/json",
                 kJoin, kGeneric, false},
        DoorCase{"joinForbidden", "join", 403, R"({"ok":false,"reason":"forbidden"})", "application/json", kJoin,
                 QStringLiteral("لا تملك صلاحيّة تشغيل الألعاب"), false},
        DoorCase{"openBusy", "open", 409, R"({"ok":false,"reason":"room_busy"})", "application/json", kOpen,
                 QStringLiteral("توجد لعبة أخرى جارية في الغرفة"), false},
        DoorCase{"joinNoGame", "join", 404, R"({"ok":false,"reason":"no_active_game"})", "application/json", kJoin,
                 QStringLiteral("لا توجد لعبة جارية"), false},
        DoorCase{"openNotHere", "open", 403, R"({"ok":false,"reason":"game_not_allowed_here"})", "application/json",
                 kOpen, QStringLiteral("هذه اللعبة غير متاحة في هذه الغرفة"), false},
        DoorCase{"openNotInRoom", "open", 403, R"({"ok":false,"reason":"not_in_room"})", "application/json", kOpen,
                 QStringLiteral("يجب دخول الغرفة أوّلًا للّعب"), false},
        DoorCase{"openUnknown", "open", 400, R"({"ok":false,"reason":"unknown_game"})", "application/json", kOpen,
                 QStringLiteral("لعبة غير معروفة"), false},
        DoorCase{"openOddReason", "open", 403, R"({"ok":false,"reason":7})", "application/json", kOpen, kGeneric, false},
        DoorCase{"openNon200", "open", 500, R"({"error":"boom"})", "application/json", kOpen, kGeneric, false},
        DoorCase{"open502Html", "open", 502, "<html><body>Bad gateway</body></html>", "text/html", kOpen, kGeneric,
                 false},
        DoorCase{"join502Html", "join", 502, "<html>Bad gateway</html>", "text/html", kJoin, kGeneric, false},
        DoorCase{"close502Html", "close", 502, "<html>Bad gateway</html>", "text/html", GamePick{}, GameTexts::closeFailed,
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameLaunchTest, TheDoorChecksRoomAndRightsItself)
{
    auto& mona = enter(QStringLiteral("Master Mona"), QStringLiteral("master pass"));
    auto& guest = enter(QStringLiteral("Guest Ghada"));
    // Holds the master role but, with the last argument false, is not in the room. The door must
    // refuse for that reason despite the role.
    auto& outsider = enter(QStringLiteral("Outside Omar"), {}, "master", QStringLiteral("1001"), false);
    auto& monaGames = roomGames(mona, true);
    auto& guestGames = roomGames(guest, true);  // the page thinks it may: the door says no
    auto& outsiderGames = roomGames(outsider, true);

    await(guestGames.applyPick(GamePick{QStringLiteral("ludo"), false}));
    await(outsiderGames.applyPick(GamePick{QStringLiteral("ludo"), false}));
    // The order of the next calls matters: an unknown game, then a join with nothing running, then
    // the open that succeeds, then a second game that finds the room busy. The guest's close comes
    // last, while there is still a game to close.
    await(monaGames.applyPick(GamePick{QStringLiteral("chess"), false}));
    await(monaGames.applyPick(GamePick{QStringLiteral("ludo"), true}));
    await(monaGames.applyPick(GamePick{QStringLiteral("ludo"), false}));
    await(monaGames.applyPick(GamePick{QStringLiteral("hand"), false}));
    await(guestGames.applyPick(GamePick{}));
    // The refused open names its reason, while the refused close shows the one general close text.
    EXPECT_EQ(host(1).snacks, (QStringList{QStringLiteral("لا تملك صلاحيّة تشغيل الألعاب"), GameTexts::closeFailed}));
    EXPECT_EQ(host(2).snacks, QStringList{QStringLiteral("يجب دخول الغرفة أوّلًا للّعب")});
    EXPECT_EQ(host(0).snacks, (QStringList{QStringLiteral("لعبة غير معروفة"), QStringLiteral("لا توجد لعبة جارية"),
                                           GameTexts::opened, QStringLiteral("توجد لعبة أخرى جارية في الغرفة")}));
    await(monaGames.applyPick(GamePick{}));
    EXPECT_EQ(host(0).snacks.last(), GameTexts::closed);
    // Checked on both sides: the match is gone from the server, and the poll after the close has
    // cleared the page's copy.
    EXPECT_FALSE(gameServer().activeMatch(QStringLiteral("1001")));
    EXPECT_FALSE(monaGames.activeGame());
}

TEST_F(GameLaunchTest, AGameStartHolderWhoIsNotStaffMayOpen)
{
    // Enters as moderator and not as master, and the door still opens the game. The true passed to
    // roomGames cannot explain that, since the guest in the test above had it too and was refused.
    auto& gala = enter(QStringLiteral("Game Gala"), QStringLiteral("game pass"), "moderator");
    auto& games = roomGames(gala, true);
    await(games.applyPick(GamePick{QStringLiteral("warDrums"), false}));
    EXPECT_EQ(host(0).snacks, QStringList{GameTexts::opened});
}

TEST_F(GameLaunchTest, APollFailureIsLoggedAndKeepsTheActiveGame)
{
    auto& mona = enter(QStringLiteral("Master Mona"), QStringLiteral("master pass"));
    auto& games = roomGames(mona, true);
    await(games.applyPick(GamePick{QStringLiteral("ludo"), false}));
    ASSERT_TRUE(games.activeGame());
    mona.api->dispose();  // calls now fail in transport
    kv::test::LogCapture capture;
    await(games.pollGame());
    // A poll that fails in transport says nothing about the game, so the last known one is kept.
    // An answer with an error status is treated differently, as the next test shows.
    EXPECT_TRUE(games.activeGame());
    EXPECT_TRUE(capture.lines().filter(QStringLiteral("🎮 تعذّر استطلاع اللعبة: ")).size() == 1);
    // The other actions end with one line and no message.
    await(games.applyPick(GamePick{QStringLiteral("ludo"), true}));
    // The one snack is still that of the first open, so the failed join added no message.
    EXPECT_EQ(host(0).snacks, QStringList{GameTexts::opened});
}

TEST_F(GameLaunchTest, ANonOkStatusReadsAsNoGameAndClearsTheBanner)
{
    auto& mona = enter(QStringLiteral("Master Mona"), QStringLiteral("master pass"));
    auto& games = roomGames(mona, true);
    await(games.applyPick(GamePick{QStringLiteral("ludo"), false}));
    ASSERT_TRUE(games.activeGame());
    // Just the status route is replaced; the match itself goes on running. The client must trust
    // the answer it got and treat a non-OK status as no game.
    door().setRawAnswer(QStringLiteral("status"), 502, "<html>down</html>");
    await(games.pollGame());
    EXPECT_FALSE(games.activeGame());
}

}  // namespace
