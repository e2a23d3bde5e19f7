#include "games/GameRoomFixture.h"

#include "core/async/Spawn.h"
#include "games/GameBubble.h"
#include "games/GameRoute.h"
#include "games/GameNavigation.h"
#include "games/OngoingGameBanner.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using kv::games::GameClient;
using kv::games::GameSession;
using kv::test::waitUntil;

class GameSessionTest : public kv::test::GameRoomFixture {
protected:
    // A client joined to a ludo match of room 1001 as uid.
    std::unique_ptr<GameClient> joinedClient(const QString& uid, const QString& kind = QStringLiteral("ludo"))
    {
        // The first call opens the match and keeps its id. Later calls in the same test join that
        // match under another uid.
        if (matchId.isEmpty()) {
            gameServer().setLobbyRulesOnly(true);  // the session, apart from the ludo engine
            matchId = gameServer().openMatch(QStringLiteral("1001"), kind, uid);
        }
        auto c = std::make_unique<GameClient>(
            gameServer().issueToken(uid, uid, QStringLiteral("1001"), matchId, kind), standIn().gameUrl().toString(),
            clientScheduler);
        c->start();
        GameClient* raw = c.get();
        // start() does not wait for the server, so hold on until the first state has come in. The
        // raw pointer is for the lambda; c keeps the ownership.
        EXPECT_TRUE(waitUntil([raw] { return raw->snapshot().snapshot().has_value(); }));
        return c;
    }
    QString matchId;
};

TEST_F(GameSessionTest, StatesFromBeginToEnd)
{
    QSignalSpy changed(session.get(), &GameSession::changed);
    session->minimize();  // no client: stays as it is
    EXPECT_FALSE(session->isMinimized());
    EXPECT_FALSE(session->isGameInFront());

    session->begin(QStringLiteral("ludo"), QStringLiteral("1001"), joinedClient(QStringLiteral("me")));
    EXPECT_TRUE(session->client());
    EXPECT_TRUE(session->isGameInFront());
    session->minimize();
    EXPECT_TRUE(session->isMinimized());
    EXPECT_FALSE(session->isGameInFront());
    session->restore();
    EXPECT_TRUE(session->isGameInFront());

    // A room id other than the session's leaves the game alone; the matching one below clears
    // client, kind, room and the minimized flag together.
    session->endIfRoom(QStringLiteral("2002"));
    EXPECT_TRUE(session->client());
    session->endIfRoom(QStringLiteral("1001"));
    EXPECT_FALSE(session->client());
    EXPECT_FALSE(session->kind());
    EXPECT_FALSE(session->roomId());
    EXPECT_FALSE(session->isMinimized());
    // begin, minimize, restore and the matching endIfRoom account for four signals. The lower
    // bound leaves room for extra ones.
    EXPECT_GE(changed.count(), 4);
    session->end();  // nothing held: only notifies
    EXPECT_FALSE(session->client());
}

TEST_F(GameSessionTest, EndSendsLeaveOnceAndDisposesLater)
{
    session->begin(QStringLiteral("ludo"), QStringLiteral("1001"), joinedClient(QStringLiteral("me")));
    // Turns null when the object is deleted, which lets the test tell a disposed client from a
    // deleted one.
    QPointer<GameClient> client(session->client());
    session->end();
    session->end();
    ASSERT_TRUE(waitUntil([&] { return !gameServer().intents(QStringLiteral("me")).isEmpty(); }));
    // The condition is never true, so this spends the whole 100 ms handling events, in which a
    // second leave could still arrive.
    waitUntil([] { return false; }, 100ms);
    EXPECT_EQ(gameServer().intents(QStringLiteral("me")).size(), 1);
    // Two calls of end() armed one delay, not two. Until it fires, the client is held as closing
    // and is not disposed, though the session has let go of it.
    EXPECT_EQ(sessionScheduler.armed(), (std::vector<std::chrono::milliseconds>{120ms}));
    ASSERT_TRUE(client);
    EXPECT_FALSE(client->isDisposed());
    EXPECT_EQ(session->closingClients(), 1);
    ASSERT_TRUE(sessionScheduler.fireNext());
    EXPECT_EQ(session->closingClients(), 0);
    ASSERT_TRUE(client);
    EXPECT_TRUE(client->isDisposed());
    // Disposing leaves the object in place until its deferred delete is handled. Sending those
    // events by hand makes the deletion happen here rather than at some later turn of the event
    // loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(client.isNull());
}

TEST_F(GameSessionTest, ABeginReplacesTheOldClientWithoutALeave)
{
    session->begin(QStringLiteral("ludo"), QStringLiteral("1001"), joinedClient(QStringLiteral("a")));
    // Both clients are in the same match under different uids, so the server's intents for "a"
    // show whether the replaced client said goodbye.
    session->begin(QStringLiteral("ludo"), QStringLiteral("1001"), joinedClient(QStringLiteral("b")));
    waitUntil([] { return false; }, 100ms);
    EXPECT_TRUE(gameServer().intents(QStringLiteral("a")).isEmpty());
    EXPECT_EQ(session->client()->myUid(), QStringLiteral("b"));
}

TEST_F(GameSessionTest, RemovingTheRoomPageEndsItsGame)
{
    auto& mona = enter(QStringLiteral("Master Mona"), QStringLiteral("master pass"));
    auto& games = roomGames(mona, true);
    (void)games;
    session->begin(QStringLiteral("ludo"), QStringLiteral("1001"), joinedClient(QStringLiteral("me")));
    // Destroying the RoomGames is what stands for leaving the page. It was made for room 1001, the
    // room of the session, so the session ends and the server receives one leave.
    rooms.clear();
    EXPECT_FALSE(session->client());
    ASSERT_TRUE(waitUntil([&] { return gameServer().intents(QStringLiteral("me")).size() == 1; }));
}

TEST_F(GameSessionTest, TheBubbleShowsOnlyWhileMinimizedAndFollowsTheTurn)
{
    QWidget* page = router->topPage();
    page->resize(400, 700);
    // The page is the bubble's parent, but the bubble lives on the stack and is destroyed first,
    // so the page does not delete it a second time.
    kv::games::GameBubble bubble(*session, page);
    EXPECT_FALSE(bubble.isVisible());
    session->begin(QStringLiteral("ludo"), QStringLiteral("1001"), joinedClient(QStringLiteral("me")));
    EXPECT_FALSE(bubble.isVisible());
    session->minimize();
    EXPECT_TRUE(bubble.isVisible());
    EXPECT_EQ(bubble.iconText(), QStringLiteral("🎲"));
    EXPECT_EQ(bubble.lineText(), QStringLiteral("لودو"));
    // Default place: 10 px from the right, a third down.
    EXPECT_EQ(bubble.pos(), QPoint(400 - 92 - 10, int(0.32 * 700)));

    session->client()->sendStart();
    // The turn arrives with a new state from the server, so the line changes some time after
    // sendStart(), not at once.
    ASSERT_TRUE(waitUntil([&] { return bubble.isMyTurn(); }));
    EXPECT_EQ(bubble.lineText(), QStringLiteral("دورك!"));

    // Dragged far past the edges, it is held inside: right minus 92, bottom minus 112.
    QTest::mousePress(&bubble, Qt::LeftButton, {}, QPoint(40, 40));
    QTest::mouseMove(&bubble, QPoint(40 + 2000, 40 + 2000));
    QTest::mouseRelease(&bubble, Qt::LeftButton, {}, QPoint(40 + 2000, 40 + 2000));
    // That is (308, 588): flush with the right edge, but 20 px above the bottom one. The left and
    // top limits checked next have no such gap.
    EXPECT_EQ(bubble.pos(), QPoint(400 - 92, 700 - 92 - 20));
    QTest::mousePress(&bubble, Qt::LeftButton, {}, QPoint(40, 40));
    QTest::mouseMove(&bubble, QPoint(-3000, -3000));
    QTest::mouseRelease(&bubble, Qt::LeftButton, {}, QPoint(-3000, -3000));
    EXPECT_EQ(bubble.pos(), QPoint(0, 0));

    // A tap (no drag) asks to reopen.
    QSignalSpy tapped(&bubble, &kv::games::GameBubble::tapped);
    // Press and release fall on the same point, so there is no movement that could make it a drag.
    QTest::mouseClick(&bubble, Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_EQ(tapped.count(), 1);

    session->end();
    EXPECT_FALSE(bubble.isVisible());
}

TEST_F(GameSessionTest, TheBubbleOfOtherKindsShowsTheScores)
{
    QWidget* page = router->topPage();
    page->resize(400, 700);
    kv::games::GameBubble bubble(*session, page);
    session->begin(QStringLiteral("warDrums"), QStringLiteral("1001"),
                   joinedClient(QStringLiteral("me"), QStringLiteral("warDrums")));
    session->minimize();
    // Pushes a hand-written state to the client, so the scores do not depend on any game rules.
    gameServer().sendRawText(QStringLiteral("me"),
                             QStringLiteral(R"({"type":"state","state":{"red":{"score":3},"blue":{"score":1.9}}})"));
    // Red comes first, and the fraction is cut rather than rounded: 1.9 shows as 1.
    ASSERT_TRUE(waitUntil([&] { return bubble.lineText() == QStringLiteral("3 · 1"); }));
    EXPECT_EQ(bubble.iconText(), QStringLiteral("🥁"));
}

TEST_F(GameSessionTest, TheBannerHidesDuringASessionAndComesBackAfter)
{
    QWidget* chat = router->topPage();
    chat->resize(300, 500);
    kv::games::OngoingGameBanner banner(*session, chat);
    EXPECT_FALSE(banner.isShown());
    const QJsonObject active{{QStringLiteral("matchId"), QStringLiteral("m1")}, {QStringLiteral("game"), QStringLiteral("warDrums")}};
    banner.setActiveGame(active);
    EXPECT_TRUE(banner.isShown());
    EXPECT_EQ(banner.titleText(), QStringLiteral("طبول الحرب جارية"));
    EXPECT_EQ(banner.hintText(), QStringLiteral("اضغط للدخول"));
    // Puts the slide at its end at once, so the resting place can be checked without waiting: 12
    // px from the top, right edge on the chat's 300 px.
    banner.setSlide(1.0);
    EXPECT_EQ(banner.y(), 12);
    EXPECT_EQ(banner.x() + banner.width(), 300);

    // Kind and room are what begin() is told here, although the client itself is in a ludo match
    // of room 1001.
    session->begin(QStringLiteral("hand"), QStringLiteral("9999"), joinedClient(QStringLiteral("me")));
    EXPECT_FALSE(banner.isShown());  // any session hides it, whatever its room
    session->end();
    // The banner kept its active game while hidden, so it returns without a new setActiveGame().
    EXPECT_TRUE(banner.isShown());

    QSignalSpy tapped(&banner, &kv::games::OngoingGameBanner::tapped);
    QTest::mouseClick(&banner, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(tapped.count(), 1);
    banner.setActiveGame(std::nullopt);
    EXPECT_FALSE(banner.isShown());
}

TEST_F(GameSessionTest, RouteNamesAndTheRouteTablePages)
{
    EXPECT_EQ(kv::games::gameRouteName(QString()), QStringLiteral("/game"));
    session->begin(QStringLiteral("ludo"), QStringLiteral("1001"), joinedClient(QStringLiteral("me")));
    // The page opens in a coroutine that is started and not awaited, so the route name is polled
    // below.
    kv::core::spawn(kv::games::reopenGamePage(*router, *session, pages, router->topPage()));
    ASSERT_TRUE(waitUntil([&] { return router->topName() == QLatin1String("/game:portrait/ludo"); }));
    kv::games::popRoute(*router);
    // Just the fixture's /room page is left.
    EXPECT_EQ(router->depth(), 1);
}

}  // namespace
