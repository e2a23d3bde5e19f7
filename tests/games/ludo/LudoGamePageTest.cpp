// The ludo page offscreen against the stand-in's ludo engine through real game clients.
#include "games/ludo/page/LudoGamePage.h"

#include "GameMatch.h"
#include "GameServer.h"
#include "LudoRules.h"
#include "StandIn.h"
#include "core/async/QtScheduler.h"
#include "games/GameClient.h"
#include "games/GamePages.h"
#include "games/GameSession.h"
#include "games/ludo/LudoBoard.h"
#include "games/ludo/LudoDice.h"
#include "games/ludo/LudoGeometry.h"
#include "games/ludo/LudoPawn.h"
#include "games/ludo/page/LudoSeatTile.h"
#include "support/FakeScheduler.h"
#include "support/StandInFixture.h"
#include "support/TestWait.h"

#include <QApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace kv;
using games::LudoGamePage;

namespace {

// One simulated user with a session, a client and a page. Players live behind unique_ptr, so
// references and the pointer caught by the snack callback stay valid while more players join.
struct Player {
    // The session keeps using this clock, so it is declared first and destroyed last.
    std::unique_ptr<test::FakeScheduler> sessionClock = std::make_unique<test::FakeScheduler>();
    std::unique_ptr<games::GameSession> session;
    // Not owned: the session takes the client over in join(). Once the session has dropped it, as
    // after a kick, this pointer must not be used.
    games::GameClient* client = nullptr;
    // The page can go away by itself when the user is kicked or the host ends the game. QPointer
    // then reads null, which the tests wait for and TearDown relies on.
    QPointer<LudoGamePage> page;
    QStringList snacks;
};

class LudoGamePageTest : public test::StandInFixture {
protected:
    void SetUp() override
    {
        StandInFixture::SetUp();
        // The page clock starts at wall time, because the page measures moments such as
        // autoStartAt against it.
        clock.setNowMs(QDateTime::currentMSecsSinceEpoch());
        matchId = server().openMatch(QStringLiteral("1001"), QStringLiteral("ludo"), QStringLiteral("host"));
    }
    void TearDown() override
    {
        for (auto& [uid, p] : players) {
            // The page goes before its session, since it was built with references to the session
            // and the client. Deleting a null pointer does nothing, so a page that has already
            // closed itself is fine here.
            delete p->page.data();
            p->session.reset();
        }
        players.clear();
        StandInFixture::TearDown();
    }

    standin::GameServer& server() { return standIn().gameServer(); }
    standin::LudoRulesEngine& engine()
    {
        standin::GameMatch* m = server().matchById(matchId);
        // The cast to a reference throws if the match does not run ludo rules, so a wrong setup
        // shows at once.
        return dynamic_cast<standin::LudoRules&>(*m->rules).engine(*m);
    }

    Player& join(const QString& uid, const QString& name)
    {
        auto p = std::make_unique<Player>();
        p->session = std::make_unique<games::GameSession>(*p->sessionClock);
        const QString token = server().issueToken(uid, name, QStringLiteral("1001"), matchId, QStringLiteral("ludo"));
        auto client = std::make_unique<games::GameClient>(token, standIn().gameUrl().toString(), clientClock);
        // Taken before the client is moved into the session, after which the unique_ptr is empty.
        p->client = client.get();
        client->start();
        p->session->begin(QStringLiteral("ludo"), QStringLiteral("1001"), std::move(client));
        // The callback catches the plain pointer because p is moved into the map below; the Player
        // itself stays where it is on the heap.
        Player* raw = p.get();
        LudoGamePage::Services services{*p->session, nullptr, clock,
                                        [raw](const QString& text, int) { raw->snacks.append(text); }};
        p->page = new LudoGamePage(*p->client, std::move(services));
        p->page->resize(420, 760);
        p->page->show();
        // Later helpers dereference myUid() and read the snapshot, so join() waits for both. This
        // is EXPECT because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(test::waitUntil([raw] { return raw->client->snapshot().snapshot().has_value() && raw->client->myUid(); }));
        players[uid] = std::move(p);
        return *players[uid];
    }

    void configure(Player& host, int seats, const char* policy)
    {
        host.client->sendConfigure(seats, QString::fromLatin1(policy));
        // Waits until the client itself knows the new settings; sitting down comes after this. A
        // failed ASSERT leaves this helper but does not stop the calling test.
        ASSERT_TRUE(test::waitUntil([&] { return host.client->isConfigured(); }));
    }
    void sit(Player& p, int seat)
    {
        const QString uid = *p.client->myUid();
        p.client->sendSit(seat);
        // Looks at the seat list the client received, not at the request. An index beyond the list
        // yields an empty object, so the wait goes on until the seat arrives.
        ASSERT_TRUE(test::waitUntil([&] { return p.client->seats().at(seat).toObject().value("uid") == uid; }));
    }

    // Plays the page's move queue to its end, gliding every pawn to its place.
    void playQueue(LudoGamePage& page)
    {
        // Each round lands the glides, then fires one step wait, or a capture wait if no step is
        // pending. The limit of 200 rounds exceeds the longest walk of 56 steps and keeps a page
        // that never finishes from hanging the test.
        for (int guard = 0; guard < 200 && page.pageState().animating; ++guard) {
            settleGlides(page);
            if (!clock.fireDelay(std::chrono::milliseconds(LudoGamePage::kStepMs)) &&
                !clock.fireDelay(std::chrono::milliseconds(LudoGamePage::kCaptureMs)))
                break;
        }
        // The last step may have started a glide after the loop's final settling.
        settleGlides(page);
    }
    static void settleGlides(LudoGamePage& page)
    {
        // Glides run on Qt's own animation time, which the fake clock does not drive, so they are
        // pushed to their end by hand.
        for (auto* glide : page.board()->findChildren<QPropertyAnimation*>(QStringLiteral("glide")))
            glide->setCurrentTime(glide->duration());
    }
    // Where the board draws a piece, in widget pixels.
    static QPoint drawnAt(LudoGamePage& page, int colour, int piece, int progress)
    {
        games::LudoBoard* b = page.board();
        // The cell centre is turned in grid units first and scaled to pixels after, because the
        // quarter turn works on board coordinates.
        const QPointF grid = games::ludoQuarterTurn(games::ludoCellCenter(colour, piece, progress), page.quarterTurns());
        const QPointF centre = b->boardRect().topLeft() + grid * b->cellSize();
        games::LudoPawn* pawn = b->pawn(QStringLiteral("p0_0"));
        // pos() is a widget's top left corner, so half the pawn's size is taken off the centre.
        // The size is read from p0_0 for each piece, so that pawn must exist.
        return (centre - QPointF(pawn->width(), pawn->height()) / 2.0).toPoint();
    }
    // Hands a client a message built by the test, including ones with nonsense values. It fails if
    // the server cannot send to that uid.
    void sendRaw(const QString& uid, const QJsonObject& message)
    {
        ASSERT_TRUE(server().sendRawText(uid, QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact))));
    }
    // Values are passed through unchecked, so a test can name seats, pieces and targets that do
    // not exist.
    static QJsonObject moved(int seat, int piece, int from, int to)
    {
        return {{"type", "event"}, {"kind", "moved"}, {"uid", "host"},
                {"data", QJsonObject{{"seat", seat}, {"piece", piece}, {"from", from}, {"to", to}}}};
    }
    static QStringList texts(QWidget* w)
    {
        QStringList out;
        for (auto* l : w->findChildren<QLabel*>())
            if (l->isVisibleTo(w))
                out.append(l->text());
        for (auto* b : w->findChildren<QPushButton*>())
            if (b->isVisibleTo(w))
                out.append(b->text());
        return out;
    }

    core::QtScheduler clientClock;
    // Shared by the pages of all players. With two pages open, a single fireDelay may serve the
    // other page, so some tests fire the same delay twice.
    test::FakeScheduler clock;
    QString matchId;
    std::map<QString, std::unique_ptr<Player>> players;
};

// Adds the finishing policy as a parameter, so the whole path from lobby to results runs once for
// each policy.
class LudoWholeGameTest : public LudoGamePageTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LudoWholeGameTest, AWholeGameToTheResultsPanel)
{
    engine().switches().diceSequence = {2};
    // Red has three pieces at 56, the centre, and one at 54. The fixed roll of 2 takes it to 56,
    // so a single move ends the game.
    engine().switches().startPieces = {{54, 56, 56, 56}};
    engine().switches().botDelayMs = 50;
    Player& host = join("host", "Host");
    LudoGamePage& page = *host.page;
    EXPECT_TRUE(texts(page.lobbyPanel()).contains(QStringLiteral("عدد اللاعبين")));
    configure(host, 2, GetParam());
    sit(host, 0);
    const QString policyText = QString::fromLatin1(GetParam()) == "first" ? QStringLiteral("أوّل فائز") : QStringLiteral("ترتيب المراكز");
    EXPECT_TRUE(page.lobbyPanel()->findChild<QLabel*>("lobbyLine")->text().contains(policyText));
    EXPECT_EQ(page.lobbyPanel()->findChild<QLabel*>("lobbyTitle")->text(), QStringLiteral("بانتظار البدء"));
    QPushButton* start = nullptr;
    for (auto* b : page.lobbyPanel()->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("ابدأ اللعب"))
            start = b;
    // The null check comes first, so a missing button fails the test instead of crashing it.
    ASSERT_TRUE(start && start->isEnabled());
    QTest::mouseClick(start, Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return page.gameState().status == "playing"; }));
    // Red: turned so the yard sits at the bottom left, beside my tile.
    EXPECT_EQ(page.quarterTurns(), 3);
    // Tiles turn with the board. Two seats use colours 0 and 2, and with three quarter turns they
    // land on tiles (0+3)%4 = 3 and (2+3)%4 = 1. The second seat was left empty by the users and
    // shows the bot's face.
    EXPECT_EQ(page.tile(3)->data().seat, 0);
    EXPECT_EQ(page.tile(1)->data().avatarFallback, QStringLiteral("🤖"));
    EXPECT_FALSE(page.lobbyPanel()->isVisible());
    EXPECT_EQ(page.statusLabel()->text(), QStringLiteral("دورك — اضغط النرد"));
    ASSERT_TRUE(page.dice()->isVisible() && page.dice()->isDiceEnabled());
    QTest::mouseClick(page.dice(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return page.canMove(); }));
    EXPECT_EQ(page.statusLabel()->text(), QStringLiteral("اختر بيدقًا"));
    EXPECT_FALSE(page.dice()->isDiceEnabled());
    games::LudoPawn* pawn = page.board()->pawn(QStringLiteral("p0_0"));
    ASSERT_TRUE(pawn && pawn->isHighlighted());
    // Piece 1 already stands at 56 and has no move left, so it must not invite a tap.
    EXPECT_FALSE(page.board()->pawn(QStringLiteral("p0_1"))->isHighlighted());
    QTest::mouseClick(pawn, Qt::LeftButton, {}, pawn->rect().center());
    ASSERT_TRUE(test::waitUntil([&] { return page.pageState().animating; }));
    // Rolling and moving are off while the pawn walks; the ended snapshot waits for it.
    EXPECT_FALSE(page.canRoll());
    EXPECT_FALSE(page.canMove());
    // The end reaches the client while the pawn is still walking. Showing the results at this
    // point would cover the last move.
    ASSERT_TRUE(test::waitUntil([&] { return host.client->status() == "ended"; }));
    EXPECT_FALSE(page.resultsPanel()->isVisible());
    playQueue(page);
    EXPECT_FALSE(page.pageState().animating);
    // The pointer fetched before the move is used again, so this also needs the board to keep the
    // same pawn widget through the updates.
    EXPECT_EQ(pawn->pos(), drawnAt(page, 0, 0, 56));
    ASSERT_TRUE(page.resultsPanel()->isVisible());
    const QStringList shown = texts(page.resultsPanel());
    EXPECT_TRUE(shown.contains(QStringLiteral("🏆 انتهت المباراة")));
    EXPECT_TRUE(shown.contains(QStringLiteral("🥇  Host")));
    EXPECT_TRUE(shown.contains(QStringLiteral("لعبة جديدة")));
}

INSTANTIATE_TEST_SUITE_P(Policies, LudoWholeGameTest, ::testing::Values("first", "ranking"));

TEST_F(LudoGamePageTest, ASpectatorSeesTheBoardUnturnedAndNothingEnabled)
{
    // Ten minutes per turn, so no turn runs out while the test looks at the pages.
    engine().switches().turnMs = 600000;
    Player& host = join("host", "Host");
    Player& ann = join("ann", "Ann");
    configure(host, 2, "first");
    EXPECT_EQ(ann.page->lobbyPanel()->findChild<QLabel*>("lobbyTitle")->text(), QStringLiteral("اختر مقعدك"));
    // Before the start someone without a seat is still offered one. Ann never takes it, which
    // makes her the spectator once play begins.
    EXPECT_TRUE(ann.page->tile(0)->sitButton()->isVisibleTo(ann.page));
    sit(host, 0);
    host.client->sendStart();
    ASSERT_TRUE(test::waitUntil([&] { return ann.page->gameState().status == "playing"; }));
    EXPECT_EQ(ann.page->quarterTurns(), 0);
    EXPECT_EQ(ann.page->statusLabel()->text(), QStringLiteral("أنت تشاهد"));
    EXPECT_FALSE(ann.page->dice()->isDiceEnabled());
    EXPECT_FALSE(ann.page->canRoll());
    for (games::LudoPawn* p : ann.page->board()->pawnsInDrawOrder())
        EXPECT_FALSE(p->isHighlighted());
    EXPECT_TRUE(ann.page->board()->inputs().myLegal.isEmpty());
    EXPECT_FALSE(ann.page->pauseButton()->isVisible());
    EXPECT_TRUE(host.page->pauseButton()->isVisible());
}

TEST_F(LudoGamePageTest, ACaptureSendsThePawnHomeFromTheCellTheClientDraws)
{
    engine().switches().diceSequence = {1};
    // Progress -1 is the yard. Red at 27 needs the fixed roll of 1 to reach 28, where yellow's
    // piece stands at its own progress 2.
    engine().switches().startPieces = {{27, -1, -1, -1}, {2, -1, -1, -1}};
    engine().switches().turnMs = 600000;
    Player& host = join("host", "Host");
    Player& ann = join("ann", "Ann");
    configure(host, 2, "first");
    sit(host, 0);
    sit(ann, 1);
    host.client->sendStart();
    ASSERT_TRUE(test::waitUntil([&] { return host.page->gameState().status == "playing"; }));
    // Two seats take red and yellow; red 28 and yellow 2 are one cell.
    EXPECT_EQ(host.page->gameState().seats[1].colour, 2);
    EXPECT_EQ(games::ludoCellCenter(0, 0, 28), games::ludoCellCenter(2, 0, 2));
    host.client->sendRoll();
    ASSERT_TRUE(test::waitUntil([&] { return host.page->canMove(); }));
    host.client->sendMove(0);
    // This waits on Ann's raw seat data, which runs ahead of what her page draws; the checks below
    // compare the two.
    ASSERT_TRUE(test::waitUntil([&] { return ann.client->seats().at(1).toObject().value("pieces").toArray().at(0) == -1; }));
    LudoGamePage& page = *ann.page;
    ASSERT_TRUE(page.pageState().animating);
    // The snapshot already has the pawn home; the page holds it on its cell until the step lands.
    EXPECT_EQ(page.pageState().displayed.value(1).at(0), 2);
    EXPECT_EQ(page.pageState().displayed.value(0).at(0), 28);
    // The step to 28, its wait (the host's page waits on the same clock), then the capture.
    ASSERT_TRUE(clock.fireDelay(std::chrono::milliseconds(LudoGamePage::kStepMs)));
    ASSERT_TRUE(clock.fireDelay(std::chrono::milliseconds(LudoGamePage::kStepMs)));
    EXPECT_EQ(page.pageState().displayed.value(0).at(0), 28);
    EXPECT_EQ(page.pageState().displayed.value(1).at(0), -1);
    EXPECT_EQ(page.noticeLabel()->text(), QStringLiteral("💥 أُكل بيدق!"));
    playQueue(page);
    // The pawn's key uses the seat, 1, while drawnAt wants the colour, 2. Mixing them up would
    // look for the piece in another colour's yard.
    EXPECT_EQ(page.board()->pawn(QStringLiteral("p1_0"))->pos(), drawnAt(page, 2, 0, -1));
    EXPECT_EQ(page.board()->pawn(QStringLiteral("p0_0"))->pos(), drawnAt(page, 0, 0, 28));
}

TEST_F(LudoGamePageTest, MovesAreClampedSkippedOrJumpedAsTheBoardAllows)
{
    engine().switches().turnMs = 600000;
    Player& host = join("host", "Host");
    configure(host, 2, "first");
    sit(host, 0);
    host.client->sendStart();
    ASSERT_TRUE(test::waitUntil([&] { return host.page->gameState().status == "playing"; }));
    LudoGamePage& page = *host.page;
    // Counts the step waits armed so far, including those already fired, so callers compare the
    // number before and after a move.
    auto stepsArmed = [&] {
        int n = 0;
        for (auto d : clock.armed())
            n += d == std::chrono::milliseconds(LudoGamePage::kStepMs) ? 1 : 0;
        return n;
    };
    // A "to" of a million walks to the centre and no further.
    int before = stepsArmed();
    sendRaw("host", moved(0, 1, 0, 1000000));
    ASSERT_TRUE(test::waitUntil([&] { return page.pageState().animating; }));
    playQueue(page);
    // Walking from 0 to 56 takes one wait per cell. Without the limit, the queue would hold a
    // million steps.
    EXPECT_EQ(stepsArmed() - before, 56);
    // From the yard: one jump.
    before = stepsArmed();
    sendRaw("host", moved(0, 2, -1, 0));
    ASSERT_TRUE(test::waitUntil([&] { return page.pageState().animating; }));
    EXPECT_EQ(page.pageState().displayed.value(0).at(2), 0);
    playQueue(page);
    // Leaving the yard has no cells between, so it costs one step wait however far apart the two
    // places are drawn.
    EXPECT_EQ(stepsArmed() - before, 1);
    // Backwards or in place, an unknown seat, a piece beyond four: no step at all.
    before = stepsArmed();
    for (const QJsonObject& m : {moved(0, 3, 20, 10), moved(9, 0, 0, 5), moved(0, 7, 0, 5), moved(-1, 0, 0, 5)})
        sendRaw("host", m);
    // Here data is text instead of an object, which must be ignored like the out-of-range moves
    // above.
    sendRaw("host", QJsonObject{{"type", "event"}, {"kind", "moved"}, {"data", "nonsense"}});
    ASSERT_TRUE(test::waitUntil([&] { return host.client->snapshot().snapshot().has_value(); }));
    // None of these messages should change the page, so there is nothing to wait for. A fixed
    // pause lets them arrive before the count is taken.
    QTest::qWait(100);
    playQueue(page);
    EXPECT_EQ(stepsArmed() - before, 0);
    EXPECT_FALSE(page.pageState().animating);
}

TEST_F(LudoGamePageTest, AnUnknownRefusalShowsForTwoSecondsAndASecondNoticeRestartsIt)
{
    Player& host = join("host", "Host");
    LudoGamePage& page = *host.page;
    // A reason the page does not know gets a general text instead of the raw code; a known one, as
    // below, has its own.
    sendRaw("host", {{"type", "rejected"}, {"reason", "zzz"}});
    ASSERT_TRUE(test::waitUntil([&] { return !page.noticeLabel()->text().isEmpty(); }));
    EXPECT_EQ(page.noticeLabel()->text(), QStringLiteral("تعذّر تنفيذ الطلب"));
    sendRaw("host", {{"type", "rejected"}, {"reason", "seat_taken"}});
    ASSERT_TRUE(test::waitUntil([&] { return page.noticeLabel()->text() == QStringLiteral("المقعد مشغول"); }));
    // One live notice timer: the first was cancelled.
    ASSERT_TRUE(clock.fireDelay(std::chrono::milliseconds(LudoGamePage::kNoticeMs)));
    EXPECT_TRUE(page.noticeLabel()->text().isEmpty());
    // A second firing would succeed if the first notice's timer were still pending, and that timer
    // would have wiped the newer text too early.
    EXPECT_FALSE(clock.fireDelay(std::chrono::milliseconds(LudoGamePage::kNoticeMs)));
}

TEST_F(LudoGamePageTest, ThreeSixesForfeitTheTurnWithANotice)
{
    Player& host = join("host", "Host");
    Player& ann = join("ann", "Ann");
    // Both clients get the same event about the host. Ann's notice names the player, while the
    // host's own speaks to him directly.
    sendRaw("ann", {{"type", "event"}, {"kind", "rolled"}, {"uid", "host"}, {"data", QJsonObject{{"value", 6}, {"forfeited", true}}}});
    sendRaw("host", {{"type", "event"}, {"kind", "rolled"}, {"uid", "host"}, {"data", QJsonObject{{"value", 6}, {"forfeited", true}}}});
    ASSERT_TRUE(test::waitUntil([&] { return !ann.page->noticeLabel()->text().isEmpty() && !host.page->noticeLabel()->text().isEmpty(); }));
    EXPECT_EQ(ann.page->noticeLabel()->text(), QStringLiteral("ثلاث ستّات متتالية — أُلغي دور Host"));
    EXPECT_EQ(host.page->noticeLabel()->text(), QStringLiteral("ثلاث ستّات متتالية — أُلغي دورك"));
    // A forfeited roll is still a roll, so the counter goes up by one.
    EXPECT_EQ(host.page->pageState().rollCounter, 1);
}

TEST_F(LudoGamePageTest, KickAndHostEndLeaveOnceWithTheirSnack)
{
    Player& host = join("host", "Host");
    Player& ann = join("ann", "Ann");
    Player& bob = join("bob", "Bob");
    host.client->sendKick(QStringLiteral("ann"));
    // The page removes itself, which the QPointer shows. From here on ann.client must not be
    // touched, as her session has let the client go.
    ASSERT_TRUE(test::waitUntil([&] { return ann.page.isNull(); }));
    EXPECT_EQ(ann.snacks, QStringList{QStringLiteral("أخرجك المشرف من اللعبة")});
    EXPECT_EQ(ann.session->client(), nullptr);
    host.client->sendEnd();
    ASSERT_TRUE(test::waitUntil([&] { return bob.page.isNull(); }));
    EXPECT_EQ(bob.snacks, QStringList{QStringLiteral("أنهى المشرف اللعبة")});
    EXPECT_EQ(bob.session->client(), nullptr);
    // Gives a late second message time to show up. Ann had already left when the host ended the
    // game, so she must keep just the kick text.
    QTest::qWait(50);
    EXPECT_EQ(ann.snacks.size(), 1);
    EXPECT_EQ(bob.snacks.size(), 1);
}

TEST_F(LudoGamePageTest, TheLobbyCountdownStaysWithinZeroToTen)
{
    engine().switches().autoStartMs = 5000;
    Player& host = join("host", "Host");
    Player& ann = join("ann", "Ann");
    configure(host, 2, "first");
    sit(host, 0);
    sit(ann, 1);
    ASSERT_TRUE(test::waitUntil([&] { return host.client->autoStartAt().has_value(); }));
    const qint64 at = *host.client->autoStartAt();
    clock.setNowMs(at - 4200);
    // 4200 ms left is 4.2 seconds, which rounds up to 5, so the display does not reach zero early.
    EXPECT_EQ(host.page->countdown(), 5);
    clock.setNowMs(at - 60000);
    // A minute left is capped at 10. The other limit is checked at the end, where a moment already
    // past gives 0 and not a negative number.
    EXPECT_EQ(host.page->countdown(), 10);
    // Both pages tick on this clock.
    ASSERT_TRUE(clock.fireDelay(std::chrono::milliseconds(LudoGamePage::kRefreshMs)));
    ASSERT_TRUE(clock.fireDelay(std::chrono::milliseconds(LudoGamePage::kRefreshMs)));
    EXPECT_EQ(host.page->lobbyPanel()->findChild<QLabel*>("lobbyCountdown")->text(), QStringLiteral("تبدأ خلال 10"));
    clock.setNowMs(at + 60000);
    EXPECT_EQ(host.page->countdown(), 0);
}

TEST_F(LudoGamePageTest, TheRefreshTickNeverRebuildsThePage)
{
    Player& host = join("host", "Host");
    const int rebuilds = host.page->rebuilds();
    // Each tick must arm the next one, or the following fireDelay would find nothing to fire.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(clock.fireDelay(std::chrono::milliseconds(LudoGamePage::kRefreshMs)));
    EXPECT_EQ(host.page->rebuilds(), rebuilds);
}

TEST_F(LudoGamePageTest, ADroppedSocketShowsTheReconnectVeil)
{
    Player& host = join("host", "Host");
    EXPECT_FALSE(host.page->veil()->isVisible());
    // The connection is cut from the server's side, so the client has to notice the loss by
    // itself.
    ASSERT_TRUE(server().dropMember(QStringLiteral("host")));
    ASSERT_TRUE(test::waitUntil([&] { return host.page->veil()->isVisible(); }));
    EXPECT_TRUE(texts(host.page->veil()).contains(QStringLiteral("انقطع الاتّصال باللعبة")));
    EXPECT_TRUE(texts(host.page->veil()).contains(QStringLiteral("إعادة الاتّصال")));
}

TEST_F(LudoGamePageTest, TheGamePagesOpenTheLudoPageForLudo)
{
    Player& host = join("host", "Host");
    games::GamePages pages;
    pages.add(QStringLiteral("ludo"), [&](games::GameClient& c) {
        return new LudoGamePage(c, LudoGamePage::Services{*host.session, nullptr, clock, {}});
    });
    // The page has no parent widget, so the test owns it. It is destroyed at the end of the test,
    // before TearDown releases the client and session it refers to.
    std::unique_ptr<QWidget> page(pages.pageFor(QStringLiteral("ludo"), host.client));
    EXPECT_NE(qobject_cast<LudoGamePage*>(page.get()), nullptr);
}

TEST_F(LudoGamePageTest, EscapeMinimisesAndNeverCloses)
{
    Player& host = join("host", "Host");
    QTest::keyClick(host.page, Qt::Key_Escape);
    // Escape puts the game aside but keeps the connection: the client and the page must both still
    // be there afterwards.
    EXPECT_TRUE(host.session->isMinimized());
    EXPECT_NE(host.session->client(), nullptr);
    EXPECT_FALSE(host.page.isNull());
}

TEST_F(LudoGamePageTest, Screenshots)
{
    // Chosen to show varied places in one picture: red on the track, in the yard and finished, and
    // two yellow pieces sharing a cell.
    engine().switches().startPieces = {{5, 18, -1, 56}, {2, 2, -1, -1}};
    engine().switches().turnMs = 600000;
    Player& host = join("host", "Host");
    Player& ann = join("ann", "آمنة");
    configure(host, 2, "first");
    sit(host, 0);
    sit(ann, 1);
    host.client->sendStart();
    ASSERT_TRUE(test::waitUntil([&] { return host.page->gameState().status == "playing"; }));
    // Pictures are taken with the pawns at rest, not halfway to their cells.
    settleGlides(*host.page);
    for (auto dir : {Qt::RightToLeft, Qt::LeftToRight}) {
        qApp->setLayoutDirection(dir);
        // The new direction reaches the widgets through events, so these are handled before the
        // page is grabbed.
        QApplication::processEvents();
        const QString name = dir == Qt::RightToLeft ? "ar" : "en";
        EXPECT_TRUE(host.page->grab().save(QStringLiteral("/tmp/ludo_page_%1.png").arg(name)));
    }
    // The direction belongs to the whole application and would otherwise carry over to later
    // tests, whatever order the loop used.
    qApp->setLayoutDirection(Qt::LeftToRight);
}

}  // namespace
