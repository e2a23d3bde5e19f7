/*
 * Plays whole War Drums matches between real game clients and a server that runs in the test
 * process, then checks what both players' pages show. The fixture opens a match, gives the rules
 * engine a known board and joins a host and a guest, each with a client, a page and a record of
 * what happened. Tests send intents through act(), click the board or call the engine directly,
 * then wait for the answer to travel back. Clients run on a real Qt scheduler, while page timers
 * sit in a fake one until a test fires them. Engine switches have to be set before the step that
 * depends on them.
 */
#include "GameServer.h"
#include "WarDrumsRulesEngine.h"
#include "support/FakeScheduler.h"
#include "support/StandInFixture.h"
#include "support/TestWait.h"

#include "core/async/QtScheduler.h"
#include "core/ui/RoomNoticeBanner.h"
#include "core/ui/RoomNoticeCenter.h"
#include "games/GameClient.h"
#include "games/war_drums/WarDrumsBoard.h"
#include "games/war_drums/WarDrumsGamePage.h"
#include "games/war_drums/WarDrumsTeamPanel.h"
#include "games/war_drums/WarDrumsTurnBar.h"

#include <QJsonArray>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using kv::games::GameClient;
using kv::games::GameEvent;
using kv::games::WarDrumsGamePage;
using kv::games::WarDrumsTeamPanel;
using kv::games::WarDrumsTurnBar;
using kv::standin::WarDrumsRulesEngine;
using kv::test::waitUntil;

const QString kRoom = QStringLiteral("1001");

// One participant as a test sees it. The callbacks set up in join() keep a raw pointer to this
// object, so it has to stay at one heap address. The page is declared after the client it was
// built on, and is therefore destroyed before it.
struct Player {
    std::unique_ptr<GameClient> client;
    QList<GameEvent> events;
    std::unique_ptr<WarDrumsGamePage> page;
    QStringList snacks;
    int leaves = 0;

    // Totals run from the moment of joining and are never reset. To detect a new event, take the
    // count first and wait for it to grow.
    [[nodiscard]] int count(const QString& type) const
    {
        return int(std::count_if(events.begin(), events.end(), [&](const GameEvent& e) { return e.type == type; }));
    }
    // Walks backwards so that the newest refusal wins over earlier ones; with no refusal so far
    // the result is an empty string.
    [[nodiscard]] QString lastReason() const
    {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->type == QLatin1String("rejected"))
                return it->data.value(QLatin1String("reason")).toString();
        return {};
    }
};

// Each test gets a fresh match with both players joined but in no team. The scheduler and notice
// centre used by the pages are declared before the players, so they outlive them.
class WarDrumsMatchTest : public kv::test::StandInFixture {
protected:
    void SetUp() override
    {
        StandInFixture::SetUp();
        m_matchId = standIn().gameServer().openMatch(kRoom, QStringLiteral("warDrums"), QStringLiteral("host"));
        // The match keeps ownership of its rules; this is a borrowed pointer for changing switches
        // and forcing timeouts. The cast gives null if the room runs another rules engine, and the
        // assertion then stops the test before its body.
        engine = dynamic_cast<WarDrumsRulesEngine*>(standIn().gameServer().activeMatch(kRoom)->rules.get());
        ASSERT_NE(engine, nullptr);
        // Cell n holds weapon n; the effects are the test's own.
        for (int n = 1; n <= 42; ++n)
            engine->switches().layout.append(QStringLiteral("w%1").arg(n, 2, 10, QLatin1Char('0')));
        // Sixty seconds is long enough that no turn should run out by itself during a test, and
        // the countdown test computes its numbers from it.
        engine->switches().turnMs = 60'000;
        // Weapons do no damage by default, so a test has to name the ones that should. The draw
        // test relies on this to keep both scores equal over all 42 picks.
        for (int n = 1; n <= 42; ++n)
            engine->switches().effects.insert(QStringLiteral("w%1").arg(n, 2, 10, QLatin1Char('0')), {0, false, false});
        // The uid has to equal the one passed to openMatch(), because that is what makes this
        // player the host.
        host = join(QStringLiteral("host"), QStringLiteral("Mona"));
        guest = join(QStringLiteral("guest"), QStringLiteral("Sami"));
    }

    // Connects a new player and returns once the first state has arrived, so callers can read the
    // snapshot straight away. It cannot be used while the server is away, since it would wait for
    // a state that does not come.
    std::unique_ptr<Player> join(const QString& uid, const QString& name, bool withPage = true)
    {
        // Allocated on the heap because the lambdas below capture its address, which stays the
        // same when the unique_ptr is moved to the caller.
        auto p = std::make_unique<Player>();
        const QString token = standIn().gameServer().issueToken(uid, name, kRoom, m_matchId, QStringLiteral("warDrums"));
        p->client = std::make_unique<GameClient>(token, standIn().gameUrl().toString(), m_qt);
        // Connected before start(), so that even the earliest events are recorded.
        QObject::connect(p->client.get(), &GameClient::event, [raw = p.get()](const GameEvent& e) { raw->events.append(e); });
        if (withPage) {
            // Leaving and snack messages are only recorded here, which lets tests count departures
            // and look up texts.
            kv::games::WarDrumsPageHost h;
            h.leave = [raw = p.get()] { ++raw->leaves; };
            h.snack = [raw = p.get()](const QString& t, std::chrono::milliseconds) { raw->snacks.append(t); };
            p->page = std::make_unique<WarDrumsGamePage>(*p->client, fake, notices, h);
            // Simulated clicks aim at cell rectangles, so the page needs a real size and has to be
            // shown.
            p->page->resize(1100, 560);
            p->page->show();
        }
        // Starting comes last, when both the recorder and the page are already listening.
        p->client->start();
        EXPECT_TRUE(waitUntil([&] { return p->client->myUid().has_value() && p->count(QStringLiteral("state")) > 0; }));
        return p;
    }

    // Sends an intent; the refusal's reason, or "" once both players have the new state.
    QString act(Player& p, const std::function<void(GameClient&)>& send)
    {
        // Both counts are taken before sending. Taken afterwards, a quick answer could already be
        // included and the wait would miss it.
        const int rejected = p.count(QStringLiteral("rejected"));
        const int states = p.count(QStringLiteral("state"));
        // Compares addresses, so both players must exist. A test that drops the guest has to send
        // through the client itself.
        Player& other = &p == host.get() ? *guest : *host;
        const int otherStates = other.count(QStringLiteral("state"));
        send(*p.client);
        // The server answers an intent with either a refusal or a new state, and whichever count
        // grows first ends the wait.
        EXPECT_TRUE(waitUntil([&] {
            return p.count(QStringLiteral("rejected")) > rejected || p.count(QStringLiteral("state")) > states;
        }));
        // The refusal is checked first, so it wins even if an unrelated state arrived during the
        // same wait.
        if (p.count(QStringLiteral("rejected")) > rejected)
            return p.lastReason();
        // Lets the other player catch up, so a test can check both pages after one call. The
        // result is ignored: if no state comes within two seconds, the call still counts as
        // accepted.
        waitUntil([&] { return other.count(QStringLiteral("state")) > otherStates; }, std::chrono::seconds(2));
        return {};
    }

    // Puts the host in red and the guest in blue, then starts. Red moves first, so the host has
    // the turn when this returns.
    void startRedAgainstBlue()
    {
        ASSERT_EQ(act(*host, [](GameClient& c) { c.sendJoinTeam(QStringLiteral("red")); }), QString());
        ASSERT_EQ(act(*guest, [](GameClient& c) { c.sendJoinTeam(QStringLiteral("blue")); }), QString());
        ASSERT_EQ(act(*host, [](GameClient& c) { c.sendStart(); }), QString());
        ASSERT_EQ(host->client->status(), QStringLiteral("playing"));
    }

    WarDrumsRulesEngine* engine = nullptr;
    kv::test::FakeScheduler fake;
    // Has a fake scheduler of its own, so its timers never appear among those that tests look for
    // or fire in the page's scheduler.
    kv::core::RoomNoticeCenter notices{std::make_shared<kv::test::FakeScheduler>()};
    std::unique_ptr<Player> host;
    std::unique_ptr<Player> guest;

    // Clients talk over a real connection and need real time, unlike the pages.
    kv::core::QtScheduler m_qt;
    QString m_matchId;
};

TEST_F(WarDrumsMatchTest, TheStandInRefusesWhatIsNotAllowed)
{
    // Both teams are empty here as well, so this also shows that the host check comes before the
    // team checks.
    EXPECT_EQ(act(*guest, [](GameClient& c) { c.sendStart(); }), QStringLiteral("not_host"));
    // With both teams empty, red is reported first; blue is only named once red has a player.
    EXPECT_EQ(act(*host, [](GameClient& c) { c.sendStart(); }), QStringLiteral("red_empty"));
    ASSERT_EQ(act(*host, [](GameClient& c) { c.sendJoinTeam(QStringLiteral("red")); }), QString());
    EXPECT_EQ(act(*host, [](GameClient& c) { c.sendStart(); }), QStringLiteral("blue_empty"));
    EXPECT_EQ(act(*host, [](GameClient& c) { c.sendJoinTeam(QStringLiteral("red")); }), QStringLiteral("already_joined"));
    ASSERT_EQ(act(*guest, [](GameClient& c) { c.sendJoinTeam(QStringLiteral("blue")); }), QString());
    ASSERT_EQ(act(*host, [](GameClient& c) { c.sendStart(); }), QString());
    EXPECT_EQ(act(*host, [](GameClient& c) { c.sendJoinTeam(QStringLiteral("blue")); }), QStringLiteral("no_switch_while_playing"));
    EXPECT_EQ(act(*guest, [](GameClient& c) { c.sendPick(1); }), QStringLiteral("not_your_turn"));
    // Sent as raw JSON to control the exact value. Cells run from 1 to 42, so 0 is out of range,
    // and the next line sends a number as a string. It is the host's turn, so the turn check
    // cannot be the cause.
    EXPECT_EQ(act(*host, [](GameClient& c) { c.send(R"({"type":"pick","cell":0})"); }), QStringLiteral("bad_cell"));
    EXPECT_EQ(act(*host, [](GameClient& c) { c.send(R"({"type":"pick","cell":"3"})"); }), QStringLiteral("bad_cell"));
    EXPECT_EQ(act(*guest, [](GameClient& c) { c.sendKick(QStringLiteral("host")); }), QStringLiteral("not_host"));
    // One pick each brings the turn back to the host. Picking cell 1 again is then refused because
    // it is open, not because of whose turn it is.
    ASSERT_EQ(act(*host, [](GameClient& c) { c.sendPick(1); }), QString());
    ASSERT_EQ(act(*guest, [](GameClient& c) { c.sendPick(2); }), QString());
    EXPECT_EQ(act(*host, [](GameClient& c) { c.sendPick(1); }), QStringLiteral("already_revealed"));
    ASSERT_EQ(act(*host, [](GameClient& c) { c.sendPause(); }), QString());
    EXPECT_EQ(act(*host, [](GameClient& c) { c.sendPick(3); }), QStringLiteral("paused"));
    // Refusals also reach the player as readable snacks, each on the page of the one who was
    // refused.
    EXPECT_TRUE(host->snacks.contains(QStringLiteral("المباراة موقوفة مؤقّتًا")));
    EXPECT_TRUE(guest->snacks.contains(QStringLiteral("ليس دورك")));
}

TEST_F(WarDrumsMatchTest, AWholeMatchToAWinnerWithTheStrikeAndTheResultAfterIt)
{
    // Both teams start at 100. Red's 60 leaves blue at 40, blue's 5 leaves red at 95, and red's 50
    // is more than blue has left, so red wins.
    engine->switches().effects[QStringLiteral("w05")] = {60, false, false};
    engine->switches().effects[QStringLiteral("w06")] = {5, false, false};
    engine->switches().effects[QStringLiteral("w07")] = {50, false, false};
    startRedAgainstBlue();
    EXPECT_EQ(host->page->turnLine(), QStringLiteral("🎯 دورك — اختر رقمًا"));
    EXPECT_EQ(guest->page->turnLine(), QStringLiteral("دور Mona"));
    EXPECT_TRUE(host->page->board()->isInteractive());
    EXPECT_FALSE(guest->page->board()->isInteractive());

    // My own pick through the board: hit burst, strike and score drop on blue.
    QTest::mouseClick(host->page->board(), Qt::LeftButton, {}, host->page->board()->cellRect(5).center());
    // Clicking does not go through act(), so the new score is awaited on both clients before any
    // page is examined.
    ASSERT_TRUE(waitUntil([&] { return guest->client->team(QStringLiteral("blue")).value("score").toInt() == 40; }));
    ASSERT_TRUE(waitUntil([&] { return host->client->team(QStringLiteral("blue")).value("score").toInt() == 40; }));
    EXPECT_NE(host->page->hitBurst(), nullptr);
    EXPECT_NE(host->page->strike(), nullptr);
    EXPECT_NE(host->page->scoreDrop(), nullptr);
    // The strike plays for both players, but the burst belongs to the one who picked.
    EXPECT_EQ(guest->page->hitBurst(), nullptr) << "only on my own pick";
    EXPECT_NE(guest->page->strike(), nullptr);
    // The list counts from zero, so cell 5 is at index 4.
    EXPECT_EQ(host->page->board()->cells()[4].weaponId, QStringLiteral("w05"));

    // Blue's small hit: no strike, no drop.
    ASSERT_EQ(act(*guest, [](GameClient& c) { c.sendPick(6); }), QString());
    // Red ends it while the strike of the first pick is still on screen: the result waits 3.1 s.
    ASSERT_EQ(act(*host, [](GameClient& c) { c.sendPick(7); }), QString());
    ASSERT_TRUE(waitUntil([&] { return guest->client->status() == QLatin1String("ended"); }));
    EXPECT_EQ(host->client->snapshot().snapshot()->value("result").toObject().value("winner").toString(), "red");
    // No page timer has been fired yet, so the strike is still up and has to hold the result back
    // although the match is over.
    EXPECT_FALSE(host->page->isResultShown());
    EXPECT_TRUE(std::find(fake.armed().begin(), fake.armed().end(), WarDrumsGamePage::kResultDelayStrike) != fake.armed().end());
    // Fires one timer at a time and stops as soon as the result appears, before the timer that
    // would hide it again.
    while (fake.fireNext() && !host->page->isResultShown()) {
    }
    EXPECT_EQ(host->page->resultText(), QStringLiteral("🏆 فاز الأحمر"));
    EXPECT_NE(host->page->button(QStringLiteral("🛑 إغلاق اللعبة")), nullptr);
}

TEST_F(WarDrumsMatchTest, EveryCellOpenWithEqualScoresIsADraw)
{
    startRedAgainstBlue();
    for (int n = 1; n <= 42; ++n) {
        // Red starts and turns alternate, so odd cells are the host's and even cells the guest's.
        // A pick out of order would come back as a refusal.
        Player& p = n % 2 ? *host : *guest;
        ASSERT_EQ(act(p, [n](GameClient& c) { c.sendPick(n); }), QString()) << n;
    }
    ASSERT_TRUE(waitUntil([&] { return host->client->status() == QLatin1String("ended"); }));
    // A draw is told by the missing winner key, not by a special value.
    EXPECT_FALSE(host->client->snapshot().snapshot()->value("result").toObject().contains("winner"));
    EXPECT_TRUE(host->page->isResultShown()) << "nothing on screen: at once";
    EXPECT_EQ(host->page->resultText(), QStringLiteral("🤝 تعادل"));
}

TEST_F(WarDrumsMatchTest, AHostEndShowsItsResultAndAClosingEndsEveryonesSession)
{
    // Ending takes two steps: the first end stops the match and shows a result, the second closes
    // the finished game and sends everyone away.
    startRedAgainstBlue();
    ASSERT_EQ(act(*host, [](GameClient& c) { c.sendEnd(); }), QString());
    ASSERT_TRUE(waitUntil([&] { return guest->page->isResultShown(); }));
    EXPECT_EQ(guest->page->resultText(), QStringLiteral("🛑 أنهى المشرف اللعبة"));
    // Sent without act(), which waits for a state or a refusal; what matters here is that the
    // guest's page leaves.
    host->client->sendEnd();
    ASSERT_TRUE(waitUntil([&] { return guest->leaves == 1; }));
    EXPECT_TRUE(guest->snacks.contains(QStringLiteral("أنهى المشرف اللعبة")));
    // Hands the page a second closing directly. The leave callback must not run again, so the
    // count stays at 1.
    guest->page->onMessage(GameEvent{QStringLiteral("game_closed"), {}});
    EXPECT_EQ(guest->leaves, 1) << "once";
}

TEST_F(WarDrumsMatchTest, KickKeepsMeAsASpectatorAndBanClosesMyPage)
{
    startRedAgainstBlue();
    // A kick takes the guest out of the team but not out of the game: the client stays connected
    // as a spectator and the page stays open. Only the ban below makes it leave.
    ASSERT_EQ(act(*host, [](GameClient& c) { c.sendKick(QStringLiteral("guest")); }), QString());
    EXPECT_EQ(guest->page->removalNotice(), QStringLiteral("طردك المشرف — أنت متفرّج الآن"));
    EXPECT_EQ(host->page->removalNotice(), QStringLiteral("طُرد Sami من المباراة"));
    EXPECT_TRUE(guest->client->spectators().contains(QStringLiteral("guest")));
    EXPECT_EQ(guest->leaves, 0);
    host->client->sendBan(QStringLiteral("guest"));
    ASSERT_TRUE(waitUntil([&] { return guest->leaves == 1; }));
    EXPECT_TRUE(guest->snacks.contains(QStringLiteral("حظرك مشرف اللعبة")));
    // The kick notice may still be showing, so a non-empty text is not enough; the wait looks for
    // the word that opens the ban notice.
    ASSERT_TRUE(waitUntil([&] { return !host->page->removalNotice().isEmpty() && host->page->removalNotice().startsWith(QStringLiteral("حُظر")); }));
}

TEST_F(WarDrumsMatchTest, JoinedNoticesGoToTheBanner)
{
    ASSERT_EQ(act(*guest, [](GameClient& c) { c.sendJoinTeam(QStringLiteral("blue")); }), QString());
    // The banner text is optional and has no value until the notice has passed through the centre,
    // hence the wait before comparing.
    ASSERT_TRUE(waitUntil([&] { return host->page->noticeBanner()->shownText().has_value(); }));
    EXPECT_EQ(host->page->noticeBanner()->shownText(), QStringLiteral("🔵 Sami دخل اللعبة"));
}

TEST_F(WarDrumsMatchTest, ASmallLastHitShowsTheResultAfterTheShortDelayThenHidesIt)
{
    // With 5 points each, one hit of 5 brings blue to 0 and ends the match on the first pick. The
    // switch is set before the start so that the match begins with it.
    engine->switches().startScore = 5;
    engine->switches().effects[QStringLiteral("w01")] = {5, false, false};
    startRedAgainstBlue();
    QTest::mouseClick(host->page->board(), Qt::LeftButton, {}, host->page->board()->cellRect(1).center());
    ASSERT_TRUE(waitUntil([&] { return host->client->status() == QLatin1String("ended"); }));
    EXPECT_NE(host->page->hitBurst(), nullptr) << "my own hit on blue";
    EXPECT_EQ(host->page->strike(), nullptr) << "five is no strike";
    EXPECT_FALSE(host->page->isResultShown());
    // Without a strike the short delay is used. Checking that the long one is absent shows that
    // the page chose between them rather than queuing both.
    EXPECT_TRUE(fake.hasPending(WarDrumsGamePage::kResultDelay));
    EXPECT_FALSE(fake.hasPending(WarDrumsGamePage::kResultDelayStrike));
    ASSERT_TRUE(fake.fireDelay(WarDrumsGamePage::kResultDelay));
    EXPECT_TRUE(host->page->isResultShown());
    EXPECT_EQ(host->page->resultText(), QStringLiteral("🏆 فاز الأحمر"));
    // Other timers of the same length may be queued ahead of it.
    for (int k = 0; k < 4 && host->page->isResultShown(); ++k)
        ASSERT_TRUE(fake.fireDelay(WarDrumsGamePage::kResultShown));
    // Hiding needs its own timer to be fired, because fake time does not pass by itself.
    EXPECT_FALSE(host->page->isResultShown());
}

TEST_F(WarDrumsMatchTest, TheSecondsChipCountsDownAndTurnsRedInTheLastQuarter)
{
    startRedAgainstBlue();
    WarDrumsTurnBar* chip = host->page->turnBar();
    ASSERT_NE(chip, nullptr);
    // Seconds are rounded up, so a chip that has only just started still reads 60.
    EXPECT_EQ(chip->text(), QStringLiteral("60"));
    EXPECT_FALSE(chip->isLow());
    // Moves the animation by hand instead of waiting for real seconds; 30,000 of 60,000 ms leaves
    // 30.
    chip->animation().setCurrentTime(30'000);
    EXPECT_EQ(chip->text(), QStringLiteral("30"));
    // 15.5 seconds are left, which rounds up to 16 and is still more than a quarter of the turn.
    chip->animation().setCurrentTime(44'500);
    EXPECT_EQ(chip->text(), QStringLiteral("16"));
    EXPECT_FALSE(chip->isLow());
    // Exactly 15 of 60 seconds are left. The limit itself already counts as low.
    chip->animation().setCurrentTime(45'000);
    EXPECT_EQ(chip->text(), QStringLiteral("15"));
    EXPECT_TRUE(chip->isLow());
    // A new turn restarts it.
    ASSERT_EQ(act(*host, [](GameClient& c) { c.sendPick(1); }), QString());
    // Each turn gets a new chip, so a different address is the sign of a restart. The old pointer
    // is only compared here, not used.
    ASSERT_TRUE(waitUntil([&] { return host->page->turnBar() != nullptr && host->page->turnBar() != chip; }));
    EXPECT_EQ(host->page->turnBar()->text(), QStringLiteral("60"));
    EXPECT_TRUE(host->page->playerRows(QStringLiteral("blue")).contains(QStringLiteral("▸ Sami")));
}

TEST_F(WarDrumsMatchTest, ATimeOutPassesTheTurnToTheOtherTeam)
{
    startRedAgainstBlue();
    EXPECT_EQ(host->page->turnLine(), QStringLiteral("🎯 دورك — اختر رقمًا"));
    const int passes = host->count(QStringLiteral("turn_passed"));
    // Runs the timeout at once instead of waiting out the sixty seconds.
    engine->expireTurn();
    ASSERT_TRUE(waitUntil([&] { return host->count(QStringLiteral("turn_passed")) > passes; }));
    ASSERT_TRUE(waitUntil([&] { return host->page->turnLine() == QStringLiteral("دور Sami"); }));
    EXPECT_EQ(engine->turnUid(), QStringLiteral("guest"));
    EXPECT_FALSE(host->page->board()->isInteractive());
    ASSERT_TRUE(waitUntil([&] { return guest->page->board()->isInteractive(); }));
    // Shows that the server moved the turn too, not just the pages: the host is refused, the guest
    // is accepted, and the turn then returns to the host.
    EXPECT_EQ(act(*host, [](GameClient& c) { c.sendPick(1); }), QStringLiteral("not_your_turn"));
    ASSERT_EQ(act(*guest, [](GameClient& c) { c.sendPick(1); }), QString());
    EXPECT_EQ(engine->turnUid(), QStringLiteral("host"));
}

TEST_F(WarDrumsMatchTest, TheBotTakesTheEmptyTeamAndPlaysItsTurns)
{
    // Leaves blue without a player for the bot to fill. From here on act() cannot be used, as it
    // needs the guest.
    guest.reset();
    engine->switches().botInEmptyTeam = true;
    engine->switches().botDelayMs = 1;
    engine->switches().effects[QStringLiteral("w01")] = {20, false, false};
    host->client->sendJoinTeam(QStringLiteral("red"));
    // Starting before red has its player would be refused, so the join has to be visible first.
    ASSERT_TRUE(waitUntil([&] { return host->client->team(QStringLiteral("red")).value("players").toArray().size() == 1; }));
    host->client->sendStart();
    ASSERT_TRUE(waitUntil([&] { return host->client->status() == QLatin1String("playing"); }));
    EXPECT_EQ(host->page->playerRows(QStringLiteral("blue")), QStringList{QStringLiteral("بوت الطبول")});
    QTest::mouseClick(host->page->board(), Qt::LeftButton, {}, host->page->board()->cellRect(1).center());
    // The host's 20 points of damage take the bot's team from 100 to 80.
    ASSERT_TRUE(waitUntil([&] { return host->client->team(QStringLiteral("blue")).value("score").toInt() == 80; }));
    // The bot picks one hidden cell on its turn and hands it back.
    ASSERT_TRUE(waitUntil([&] {
        int open = 0;
        for (const auto& c : host->page->board()->cells())
            open += c.revealed ? 1 : 0;
        // Two open cells are the host's own and the bot's. The turn line is checked as well, so
        // the wait ends only when the bot has finished its move.
        return open == 2 && host->page->turnLine() == QStringLiteral("🎯 دورك — اختر رقمًا");
    }));
    EXPECT_EQ(host->page->board()->cells()[0].weaponId, QStringLiteral("w01"));
}

TEST_F(WarDrumsMatchTest, TheReconnectButtonBringsThePageBack)
{
    // Set before the client exists, so that its very first connection attempt fails.
    standIn().gameServer().setAway(true);
    const QString token = standIn().gameServer().issueToken(QStringLiteral("late"), QStringLiteral("Lina"), kRoom,
                                                            m_matchId, QStringLiteral("warDrums"));
    // Built by hand because join() expects a state, which cannot arrive while the server is away.
    GameClient client(token, standIn().gameUrl().toString(), m_qt);
    WarDrumsGamePage page(client, fake, notices, {});
    page.resize(1100, 560);
    page.show();
    client.start();
    ASSERT_TRUE(waitUntil([&] {
        return client.connection() == kv::games::GameConnection::closed ||
               client.connection() == kv::games::GameConnection::error;
    }));
    // The button may not exist yet, so null is checked on each round before its visibility.
    ASSERT_TRUE(waitUntil([&] {
        QPushButton* b = page.button(QStringLiteral("معاودة الاتصال"));
        return b && b->isVisible();
    }));
    EXPECT_TRUE(page.isPlaceholderShown());
    // The server has to be back before the click, otherwise the new attempt would fail like the
    // first.
    standIn().gameServer().setAway(false);
    QTest::mouseClick(page.button(QStringLiteral("معاودة الاتصال")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !page.isPlaceholderShown(); }));
    EXPECT_EQ(client.connection(), kv::games::GameConnection::open);
    // Someone who connects without choosing a team is listed as a spectator.
    EXPECT_TRUE(client.spectators().contains(QStringLiteral("late")));
    client.dispose();
}

TEST_F(WarDrumsMatchTest, Screenshots)
{
    engine->switches().effects[QStringLiteral("w03")] = {20, false, false};
    // One page per direction, so a single match gives both pictures.
    host->page->setLayoutDirection(Qt::RightToLeft);
    guest->page->setLayoutDirection(Qt::LeftToRight);
    startRedAgainstBlue();
    QTest::mouseClick(host->page->board(), Qt::LeftButton, {}, host->page->board()->cellRect(3).center());
    ASSERT_TRUE(waitUntil([&] { return guest->page->board()->cells()[2].revealed && host->page->board()->cells()[2].revealed; }));
    QCoreApplication::processEvents();
    // Pictures are written only when this variable names a folder. Without it the test still plays
    // the pick and checks the opened cell.
    const QString out = QString::fromUtf8(qgetenv("KV_SHOTS"));
    if (!out.isEmpty()) {
        host->page->grab().save(out + QStringLiteral("/war_drums_rtl.png"));
        guest->page->grab().save(out + QStringLiteral("/war_drums_ltr.png"));
    }
    EXPECT_EQ(host->page->board()->cells()[2].weaponId, QStringLiteral("w03"));
}

TEST_F(WarDrumsMatchTest, TheCornerButtonsShowBesideTheHeaderInBothDirections)
{
    host->page->setLayoutDirection(Qt::RightToLeft);
    guest->page->setLayoutDirection(Qt::LeftToRight);
    startRedAgainstBlue();
    // Lets pending layout work finish, since the rectangles compared below are only meaningful in
    // their final places.
    QCoreApplication::processEvents();
    for (Player* p : {host.get(), guest.get()}) {
        QStringList texts{QStringLiteral("تصغير"), QStringLiteral("خروج")};
        // The pause button is looked for on the host's page only.
        if (p == host.get())
            texts << QStringLiteral("⏸️");
        for (const QString& t : texts) {
            QPushButton* b = p->page->button(t);
            ASSERT_NE(b, nullptr) << t.toStdString();
            // Buttons and panels can have different parents, so both rectangles are converted to
            // page coordinates before they are compared.
            const QRect box(b->mapTo(p->page.get(), QPoint(0, 0)), b->size());
            // childAt() gives the topmost visible widget at that point. Anything lying over the
            // button's centre, or a parent cutting it off, makes the result differ from the
            // button.
            QWidget* under = p->page->childAt(box.center());
            EXPECT_EQ(under, b) << t.toStdString() << " is covered or clipped by "
                                << (under ? under->metaObject()->className() : "nothing") << " "
                                << (under ? under->objectName().toStdString() : "");
            for (const char* team : {"red", "blue"}) {
                WarDrumsTeamPanel* panel = p->page->panel(QString::fromLatin1(team));
                const QRect pbox(panel->mapTo(p->page.get(), QPoint(0, 0)), panel->size());
                EXPECT_FALSE(box.intersects(pbox)) << t.toStdString() << " over the " << team << " panel";
            }
        }
    }
}

// Needs no fixture because no server is involved.
TEST(WarDrumsPageTest, NoSnapshotShowsTheConnectionAndItsReconnect)
{
    kv::core::QtScheduler qt;
    kv::test::FakeScheduler fake;
    kv::core::RoomNoticeCenter notices{std::make_shared<kv::test::FakeScheduler>()};
    // Port 1 on the local machine is expected to have no listener, so the attempt ends in an
    // error.
    GameClient client(QStringLiteral("t"), QStringLiteral("ws://127.0.0.1:1/game"), qt);
    WarDrumsGamePage page(client, fake, notices, {});
    EXPECT_TRUE(page.isPlaceholderShown());
    // The connecting text is there even before start(), so the page is not blank at first.
    EXPECT_EQ(page.placeholderText(), QStringLiteral("يتّصل باللعبة…"));
    client.start();
    ASSERT_TRUE(waitUntil([&] { return client.connection() == kv::games::GameConnection::error; }));
    EXPECT_EQ(page.placeholderText(), QStringLiteral("تعذّر الاتّصال باللعبة"));
    EXPECT_NE(page.button(QStringLiteral("معاودة الاتصال")), nullptr);
    client.dispose();
}

}  // namespace
