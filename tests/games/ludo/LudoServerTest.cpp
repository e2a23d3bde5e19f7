// The stand-in's ludo through the game socket, with two real game clients.
#include "games/GameClient.h"

#include "GameMatch.h"
#include "GameServer.h"
#include "LudoRules.h"
#include "StandIn.h"
#include "core/async/QtScheduler.h"
#include "support/StandInFixture.h"
#include "support/TestWait.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace kv;

namespace {

// Opens one ludo match per test and connects two clients to it, host and ann, neither of them
// seated. Tests send commands through a client and then wait for a snapshot or event, since
// replies arrive asynchronously over the socket.
class LudoServerTest : public test::StandInFixture {
protected:
    void SetUp() override
    {
        StandInFixture::SetUp();
        standin::GameServer& server = standIn().gameServer();
        // The match comes before the clients because clientFor puts matchId into each token.
        matchId = server.openMatch(QStringLiteral("1001"), QStringLiteral("ludo"), QStringLiteral("host"));
        host = clientFor(QStringLiteral("host"), QStringLiteral("Host"));
        ann = clientFor(QStringLiteral("ann"), QStringLiteral("Ann"));
        ASSERT_TRUE(test::waitUntil([&] { return host->status() == "lobby" && ann->myUid() && host->snapshot().snapshot().has_value(); }));
        // Nobody has sat down yet, so both members count as spectators; seeing two means the
        // host's snapshot already includes ann.
        ASSERT_TRUE(test::waitUntil([&] { return host->spectators().size() == 2; }));
    }

    void TearDown() override
    {
        // The clients go while the fixture is still up. It also matters that events is declared
        // after them and so destroyed before them: a client left alive until then could still call
        // a handler that appends to it.
        host.reset();
        ann.reset();
        StandInFixture::TearDown();
    }

    std::unique_ptr<games::GameClient> clientFor(const QString& uid, const QString& name)
    {
        standin::GameServer& server = standIn().gameServer();
        const QString token = server.issueToken(uid, name, QStringLiteral("1001"), matchId, QStringLiteral("ludo"));
        auto client = std::make_unique<games::GameClient>(token, standIn().gameUrl().toString(), scheduler);
        auto* raw = client.get();
        // The client is both sender and context, so the connection ends with it. The uid is
        // captured by value because the handler outlives this call, and connecting before start()
        // means no early event is missed.
        QObject::connect(raw, &games::GameClient::event, raw, [this, uid](const games::GameEvent& e) {
            events[uid].append(e.data);
        });
        client->start();
        return client;
    }

    standin::LudoRulesEngine& engine()
    {
        standin::GameMatch* m = standIn().gameServer().matchById(matchId);
        // A cast to a reference throws std::bad_cast if the match runs other rules, so a wrong
        // game fails at once.
        return dynamic_cast<standin::LudoRules&>(*m->rules).engine(*m);
    }

    // Picks game events by kind. Messages such as "rejected", "kicked" and "matchEnd" carry their
    // own type and are not found here; tests look for those in events directly.
    QList<QJsonObject> eventsOf(const QString& uid, const char* kind)
    {
        QList<QJsonObject> out;
        for (const QJsonObject& e : events.value(uid))
            if (e.value("type").toString() == "event" && e.value("kind").toString() == QLatin1String(kind))
                out.append(e);
        return out;
    }

    // Configures, seats both players and starts, waiting after each command until the other client
    // sees the result. Without these waits ann could try to sit before the match is configured.
    // Dice and starting pieces are set on the engine before this is called.
    void startTwo(const char* policy = "first")
    {
        host->sendConfigure(2, QString::fromLatin1(policy));
        ASSERT_TRUE(test::waitUntil([&] { return ann->isConfigured(); }));
        host->sendSit(0);
        ASSERT_TRUE(test::waitUntil([&] { return ann->seats().at(0).toObject().value("uid") == "host"; }));
        ann->sendSit(1);
        ASSERT_TRUE(test::waitUntil([&] { return host->seats().at(1).toObject().value("uid") == "ann"; }));
        host->sendStart();
        ASSERT_TRUE(test::waitUntil([&] { return ann->status() == "playing"; }));
    }

    core::QtScheduler scheduler;
    QString matchId;
    std::unique_ptr<games::GameClient> host;
    std::unique_ptr<games::GameClient> ann;
    // Keyed by uid, so a second client opened for the same uid adds to the same list.
    QHash<QString, QList<QJsonObject>> events;
};

TEST_F(LudoServerTest, ACaptureIsSeenByBothWithThePieceSentHome)
{
    engine().switches().diceSequence = {1};
    // Host's piece goes from 27 to 28 on a roll of 1. Ann's progress 2 is that same cell because
    // her start lies half a lap, 26 cells, further on.
    engine().switches().startPieces = {{27, -1, -1, -1}, {2, -1, -1, -1}};
    startTwo();
    // Ann may not roll out of turn: the refusal is hers alone.
    ann->sendRoll();
    ASSERT_TRUE(test::waitUntil([&] {
        // The first refusal decides: with any other reason the condition stays false and the wait
        // fails.
        for (const auto& e : events.value("ann"))
            if (e.value("type") == "rejected")
                return e.value("reason") == "not_your_turn";
        return false;
    }));
    host->sendRoll();
    ASSERT_TRUE(test::waitUntil([&] { return host->turn() && host->turn()->value("phase") == "move"; }));
    // A 1 does not bring a piece out of the yard, which leaves piece 0 as the only choice.
    EXPECT_EQ(host->turn()->value("legal").toArray(), QJsonArray{0});
    host->sendMove(0);
    ASSERT_TRUE(test::waitUntil([&] { return !eventsOf("ann", "moved").isEmpty(); }));
    const QJsonObject moved = eventsOf("ann", "moved").first().value("data").toObject();
    EXPECT_EQ(moved.value("from").toInt(), 27);
    EXPECT_EQ(moved.value("to").toInt(), 28);
    EXPECT_EQ(moved.value("captured").toArray(), (QJsonArray{QJsonObject{{"seat", 1}, {"piece", 0}}}));
    ASSERT_TRUE(test::waitUntil([&] { return ann->seats().at(1).toObject().value("pieces").toArray().at(0) == -1; }));
    // Checked at the end, so that it covers everything the host received, including the time of
    // ann's refusal.
    for (const auto& e : events.value("host"))
        EXPECT_NE(e.value("type"), "rejected");
}

TEST_F(LudoServerTest, AWholeGameToTheResultsWithTheBotFillingASeat)
{
    engine().switches().diceSequence = {2};
    // Three pieces are already finished and the fourth needs exactly 54 + 2 = 56, so a single move
    // completes the host's set.
    engine().switches().startPieces = {{54, 56, 56, 56}};
    engine().switches().botDelayMs = 50;
    host->sendConfigure(2, QStringLiteral("ranking"));
    ASSERT_TRUE(test::waitUntil([&] { return host->isConfigured(); }));
    host->sendSit(0);
    ASSERT_TRUE(test::waitUntil([&] { return host->seats().at(0).toObject().value("uid") == "host"; }));
    host->sendStart();
    ASSERT_TRUE(test::waitUntil([&] { return host->status() == "playing"; }));
    EXPECT_TRUE(host->seats().at(1).toObject().value("isBot").toBool());
    host->sendRoll();
    ASSERT_TRUE(test::waitUntil([&] { return host->turn() && host->turn()->value("phase") == "move"; }));
    host->sendMove(0);
    // Ann never sat down, so this also shows that a spectator gets the end and the ranking.
    ASSERT_TRUE(test::waitUntil([&] { return ann->status() == "ended"; }));
    const QJsonArray ranking = ann->snapshot().snapshot()->value("result").toObject().value("ranking").toArray();
    EXPECT_EQ(ranking, (QJsonArray{"host", "bot-1"}));
}

TEST_F(LudoServerTest, ABotPlaysItsTurnsOnTheServersClock)
{
    engine().switches().diceSequence = {3, 4, 5};
    engine().switches().botDelayMs = 20;
    host->sendConfigure(2, QStringLiteral("first"));
    ASSERT_TRUE(test::waitUntil([&] { return host->isConfigured(); }));
    // Taking seat 1 leaves seat 0, which moves first, to the bot.
    host->sendSit(1);
    ASSERT_TRUE(test::waitUntil([&] { return host->seats().at(1).toObject().value("uid") == "host"; }));
    host->sendStart();
    // The bot in seat 0 rolls a 3 with nothing to move; the turn comes to me.
    ASSERT_TRUE(test::waitUntil([&] { return host->isMyTurnByUid(); }));
    EXPECT_EQ(eventsOf("host", "skipped").size(), 1);
}

TEST_F(LudoServerTest, KickBarsTheMemberAndHostEndReachesEveryone)
{
    startTwo();
    host->sendKick(QStringLiteral("ann"));
    ASSERT_TRUE(test::waitUntil([&] {
        for (const auto& e : events.value("ann"))
            if (e.value("type") == "kicked")
                return true;
        return false;
    }));
    // Back with the same token: refused.
    const int refusedBefore = standIn().gameServer().refusedConnections();
    auto again = clientFor(QStringLiteral("ann"), QStringLiteral("Ann"));
    ASSERT_TRUE(test::waitUntil([&] { return standIn().gameServer().refusedConnections() > refusedBefore; }));
    again.reset();
    // The running match waits on its turn clock; once closed it holds no timer.
    EXPECT_EQ(standIn().gameServer().wakeTimerCount(), 1);
    host->sendEnd();
    ASSERT_TRUE(test::waitUntil([&] {
        for (const auto& e : events.value("host"))
            if (e.value("type") == "matchEnd")
                return e.value("reason") == "host_ended";
        return false;
    }));
    // Only meaningful after matchEnd has arrived; before that the turn timer may still be running.
    EXPECT_EQ(standIn().gameServer().wakeTimerCount(), 0);
}

}  // namespace
