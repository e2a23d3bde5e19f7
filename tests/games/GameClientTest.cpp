#include "games/GameClient.h"

#include "AuthEndpoints.h"
#include "BuildConfig.h"
#include "GameServer.h"
#include "StandIn.h"
#include "support/ClosedPort.h"
#include "support/FakeScheduler.h"
#include "support/LogCapture.h"
#include "support/StandInFixture.h"
#include "support/TestWait.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace std::chrono_literals;
using kv::games::GameClient;
using kv::games::GameConnection;
using kv::games::GameEvent;

// Every event a client raised, in order.
struct EventLog {
    explicit EventLog(GameClient& c)
    {
        // The client is both sender and context object, so the connection ends with the client and
        // events are appended in the order they are emitted.
        QObject::connect(&c, &GameClient::event, &c, [this](const GameEvent& e) { events.append(e); });
    }
    [[nodiscard]] QStringList types() const
    {
        QStringList out;
        for (const GameEvent& e : events)
            out.append(e.type);
        return out;
    }
    [[nodiscard]] int count(const QString& type) const { return int(types().count(type)); }
    // Keeps the reason of each rejected event, in arrival order. A reason that is not text would
    // add an empty string, so the list size equals the number of refusals and can be waited on.
    [[nodiscard]] QStringList reasons() const
    {
        QStringList out;
        for (const GameEvent& e : events) {
            if (e.type == QLatin1String("rejected"))
                out.append(e.data.value(QLatin1String("reason")).toString());
        }
        return out;
    }
    QList<GameEvent> events;
};

class GameClientTest : public kv::test::StandInFixture {
protected:
    void SetUp() override
    {
        StandInFixture::SetUp();
        // The server's own rules, apart from the ludo engine.
        server().setLobbyRulesOnly(true);
        // The id is kept because token() ties each token to this match. The uid host given here is
        // the one the tests later expect to be manager.
        matchId = server().openMatch(QStringLiteral("1001"), QStringLiteral("ludo"), QStringLiteral("host"));
    }
    void TearDown() override
    {
        // Clients go before the base teardown, so none is still connected while the base fixture
        // takes down its side.
        clients.clear();
        StandInFixture::TearDown();
    }
    kv::standin::GameServer& server() { return standIn().gameServer(); }
    // The const_cast lets this const helper call the non-const server(). The display name is the
    // uid in upper case, which is why nameOf("host") is expected to be HOST.
    QString token(const QString& uid) const
    {
        return const_cast<GameClientTest*>(this)->server().issueToken(uid, uid.toUpper(), QStringLiteral("1001"),
                                                                     matchId, QStringLiteral("ludo"));
    }
    GameClient& client(const QString& uid) { return make(token(uid), standIn().gameUrl().toString()); }
    // Builds a client without starting it. The reference stays valid when a test makes a second
    // client, because a growing vector moves the unique_ptrs and not the clients they own.
    GameClient& make(const QString& tok, const QString& url)
    {
        clients.push_back(std::make_unique<GameClient>(tok, url, scheduler));
        return *clients.back();
    }
    // An open socket alone is not a finished join: the first state must also have filled the
    // snapshot, or checks on status and seats would run too early.
    static bool joined(const GameClient& c) { return c.connection() == GameConnection::open && c.snapshot().snapshot(); }

    kv::test::FakeScheduler scheduler;
    QString matchId;
    // Declared after scheduler, so it is destroyed first; the clients are constructed with that
    // scheduler.
    std::vector<std::unique_ptr<GameClient>> clients;
};

TEST_F(GameClientTest, JoinGetsWelcomeThenItsState)
{
    GameClient& c = client(QStringLiteral("host"));
    EventLog log(c);
    QSignalSpy changed(&c, &GameClient::changed);
    // The client already reports connecting before start(), so this value does not show that an
    // attempt is under way.
    EXPECT_EQ(c.connection(), GameConnection::connecting);
    c.start();
    ASSERT_TRUE(kv::test::waitUntil([&] { return joined(c); }));
    EXPECT_EQ(c.myUid(), QStringLiteral("host"));
    // Compares just the first two types, so frames that follow the first state cannot break the
    // check.
    EXPECT_EQ(log.types().mid(0, 2), (QStringList{QStringLiteral("welcome"), QStringLiteral("state")}));
    EXPECT_EQ(c.status(), QStringLiteral("lobby"));
    EXPECT_TRUE(c.isManager());
    EXPECT_EQ(c.nameOf(QStringLiteral("host")), QStringLiteral("HOST"));
    EXPECT_GE(changed.count(), 3);  // open, welcome, state
}

TEST_F(GameClientTest, TheServerRefusesMovesOutOfTurnAndWhatTheGameDoesNotAllow)
{
    GameClient& host = client(QStringLiteral("host"));
    GameClient& guest = client(QStringLiteral("guest"));
    EventLog hostLog(host);
    EventLog guestLog(guest);
    host.start();
    guest.start();
    ASSERT_TRUE(kv::test::waitUntil([&] { return joined(host) && joined(guest); }));

    guest.sendStart();  // only the host starts
    guest.sendRoll();   // nothing runs yet
    // Two intents went out, so two refusals mean that both round trips are over. The reasons come
    // back in sending order.
    ASSERT_TRUE(kv::test::waitUntil([&] { return guestLog.reasons().size() == 2; }));
    EXPECT_EQ(guestLog.reasons(), (QStringList{QStringLiteral("not_host"), QStringLiteral("not_playing")}));

    host.sendStart();
    // The start is confirmed through the guest's status, so the new state has reached the client
    // whose moves are tested next.
    ASSERT_TRUE(kv::test::waitUntil([&] { return guest.status() == QLatin1String("playing"); }));
    EXPECT_TRUE(host.isMyTurnByUid());
    EXPECT_FALSE(guest.isMyTurnByUid());

    guest.sendRoll();
    guest.sendPick(3);
    guest.sendPause();
    guest.sendKick(QStringLiteral("host"));
    ASSERT_TRUE(kv::test::waitUntil([&] { return guestLog.reasons().size() == 6; }));
    // mid(2) skips the two lobby refusals and leaves the answers to roll, pick, pause and kick.
    // The pick is refused as not allowed, not as out of turn, while pause and kick fail on the
    // host check.
    EXPECT_EQ(guestLog.reasons().mid(2), (QStringList{QStringLiteral("not_your_turn"), QStringLiteral("not_allowed"),
                                                     QStringLiteral("not_host"), QStringLiteral("not_host")}));
    EXPECT_TRUE(hostLog.reasons().isEmpty());  // refusals go to the sender only
    EXPECT_EQ(hostLog.count(QStringLiteral("moved")), 0);

    host.sendRoll();
    // The turn reaching the guest shows that the host's roll was carried out and sent on; one
    // moved event must have come with it.
    ASSERT_TRUE(kv::test::waitUntil([&] { return guest.isMyTurnByUid(); }));
    EXPECT_EQ(guestLog.count(QStringLiteral("moved")), 1);
    // Refused intents are recorded by the server too: start, roll, roll, pick, pause and kick make
    // six. Index 2 is the first one sent after the game started.
    EXPECT_EQ(server().intents(QStringLiteral("guest")).size(), 6);
    EXPECT_EQ(server().intents(QStringLiteral("guest")).at(2).value(QLatin1String("type")).toString(),
              QStringLiteral("roll"));
}

TEST_F(GameClientTest, ADroppedSocketComesBackAfterOneSecond)
{
    GameClient& c = client(QStringLiteral("host"));
    EventLog log(c);
    c.start();
    ASSERT_TRUE(kv::test::waitUntil([&] { return joined(c); }));
    ASSERT_TRUE(server().dropMember(QStringLiteral("host")));
    // A pending timer is the sign that the client has noticed the drop and planned its retry.
    ASSERT_TRUE(kv::test::waitUntil([&] { return scheduler.pending() == 1; }));
    EXPECT_NE(c.connection(), GameConnection::open);
    // armed() keeps each delay ever requested, even after it has fired, so this also shows that
    // the first connect needed no timer.
    EXPECT_EQ(scheduler.armed(), (std::vector<std::chrono::milliseconds>{1s}));
    ASSERT_TRUE(scheduler.fireNext());
    // The second welcome proves a new join; the open state alone could not tell the two
    // connections apart.
    ASSERT_TRUE(kv::test::waitUntil([&] { return c.connection() == GameConnection::open && log.count("welcome") == 2; }));
    // A successful open sets the count back to 0, so another drop would begin at one second again.
    EXPECT_EQ(c.attempts(), 0);
    EXPECT_EQ(scheduler.pending(), 0);
}

// Nothing listens on the port, so each attempt fails and arms the next delay. The delays double
// from 1 to 16 seconds and end at 30 instead of 32. When the retry after the sixth delay fails
// too, the client stops in the error state with nothing armed.
TEST_F(GameClientTest, SixDelaysThenNoneAndReconnectAllowsSixMore)
{
    // The helper's URL has an http scheme, which is swapped for ws because the client opens a
    // WebSocket.
    GameClient& c = make(QStringLiteral("t"), kv::test::closedPortUrl().toString().replace(QStringLiteral("http"), QStringLiteral("ws")));
    c.start();
    for (int i = 0; i < 6; ++i) {
        // The failure has to arm its timer before fireNext(), which otherwise would have nothing
        // to run.
        ASSERT_TRUE(kv::test::waitUntil([&] { return scheduler.pending() == 1; })) << i;
        ASSERT_TRUE(scheduler.fireNext());
    }
    ASSERT_TRUE(kv::test::waitUntil([&] { return c.connection() == GameConnection::error && !c.hasSocket(); }));
    // Lets queued work run first, so that a seventh timer armed a little late would still be
    // counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(scheduler.pending(), 0);
    EXPECT_EQ(scheduler.armed(), (std::vector<std::chrono::milliseconds>{1s, 2s, 4s, 8s, 16s, 30s}));

    c.reconnect();
    ASSERT_TRUE(kv::test::waitUntil([&] { return scheduler.pending() == 1; }));
    // The seventh entry in the history is one second again, not another 30: a manual reconnect
    // restarts the sequence.
    EXPECT_EQ(scheduler.armed().back(), 1s);
    EXPECT_EQ(scheduler.armed().size(), 7U);
}

TEST_F(GameClientTest, ASuccessfulOpenAfterFailuresStartsTheDelaysOver)
{
    auto other = std::make_unique<kv::standin::StandIn>();
    // Port 0 lets the system choose a free port; the number is read back for the second server.
    ASSERT_TRUE(other->listen(0));
    const quint16 port = other->port();
    const QString tok = other->gameServer().issueToken(
        QStringLiteral("u"), QStringLiteral("U"), QStringLiteral("1001"),
        other->gameServer().openMatch(QStringLiteral("1001"), QStringLiteral("ludo"), QStringLiteral("u")),
        QStringLiteral("ludo"));
    GameClient& c = make(tok, other->gameUrl().toString());
    c.start();
    ASSERT_TRUE(kv::test::waitUntil([&] { return joined(c); }));
    other.reset();  // the port closes
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(kv::test::waitUntil([&] { return scheduler.pending() == 1; })) << i;
        // Fires the 1 s and 2 s timers and leaves the 4 s one armed, so the server can be
        // listening again before the next attempt starts.
        if (i < 2) {
            ASSERT_TRUE(scheduler.fireNext());
        }
    }
    other = std::make_unique<kv::standin::StandIn>();
    ASSERT_TRUE(other->listen(port));
    ASSERT_TRUE(scheduler.fireNext());
    // Open again (a new server, which does not know the token and closes it): the count restarted.
    ASSERT_TRUE(kv::test::waitUntil([&] { return scheduler.pending() == 1; }));
    // Without the restart the fourth delay would be 8 s. The open in between resets it to 1 s,
    // even though the server closes that connection at once.
    EXPECT_EQ(scheduler.armed(), (std::vector<std::chrono::milliseconds>{1s, 2s, 4s, 1s}));
    // The local server is destroyed at the end of this body, before TearDown runs, so the client
    // has to go here, while its server still exists.
    clients.clear();
}

TEST_F(GameClientTest, ReconnectDuringAPendingConnectLeavesOneSocket)
{
    GameClient& c = client(QStringLiteral("host"));
    // The three calls run without returning to the event loop, so the second and third arrive
    // while a connect is still pending. Each reconnect has to replace the earlier attempt, not add
    // to it.
    c.start();
    c.reconnect();
    c.reconnect();
    ASSERT_TRUE(kv::test::waitUntil([&] { return joined(c); }));
    // Replaced attempts may still reach the server for a moment, so the test waits for the count
    // to settle at one.
    ASSERT_TRUE(kv::test::waitUntil([&] { return server().connectionCount() == 1; }));
    EXPECT_EQ(c.connection(), GameConnection::open);
    EXPECT_EQ(scheduler.pending(), 0);
}

TEST_F(GameClientTest, AConnectFinishingAfterDisposeChangesNothing)
{
    GameClient& c = client(QStringLiteral("host"));
    QSignalSpy changed(&c, &GameClient::changed);
    c.start();
    c.dispose();
    // Taken after dispose(), so signals from start() or dispose() themselves are not held against
    // the client.
    const int before = changed.count();
    ASSERT_TRUE(kv::test::waitUntil([&] { return server().connectionCount() == 0; }));
    // A condition that is never true makes waitUntil run its full time, which gives a late connect
    // 300 ms to show an effect.
    kv::test::waitUntil([] { return false; }, 300ms);
    EXPECT_EQ(changed.count(), before);
    // The state stays at its last value, because a disposed client no longer updates it.
    EXPECT_EQ(c.connection(), GameConnection::connecting);
    EXPECT_FALSE(c.hasSocket());
    EXPECT_EQ(scheduler.pending(), 0);
}

// Sends at three moments without an open socket: before start, while connecting and after the
// match has ended. The server must record nothing, which also shows that early intents are dropped
// and not queued until the join.
TEST_F(GameClientTest, SendWhileNotOpenReachesNothing)
{
    GameClient& c = client(QStringLiteral("host"));
    c.sendStart();
    c.start();
    c.sendRoll();  // still connecting
    ASSERT_TRUE(kv::test::waitUntil([&] { return joined(c); }));
    ASSERT_TRUE(server().endMatch(QStringLiteral("1001")));
    ASSERT_TRUE(kv::test::waitUntil([&] { return c.connection() == GameConnection::closed; }));
    c.sendRoll();
    // Gives a stray intent time to arrive before the empty list is checked.
    kv::test::waitUntil([] { return false; }, 200ms);
    EXPECT_TRUE(server().intents(QStringLiteral("host")).isEmpty());
}

TEST_F(GameClientTest, BadFramesAreDroppedWithOneLogLineEach)
{
    GameClient& c = client(QStringLiteral("host"));
    EventLog log(c);
    c.start();
    ASSERT_TRUE(kv::test::waitUntil([&] { return joined(c); }));
    // Copied by value, so it can be compared with whatever the client holds after the bad frames.
    const QJsonObject before = *c.snapshot().snapshot();
    const int events = int(log.events.size());
    kv::test::LogCapture capture;
    const QString host = QStringLiteral("host");
    // The text is a valid state, so it is refused purely for coming as a binary frame. The five
    // after it fail on broken JSON, a top-level array, a numeric type, a numeric uid and an array
    // as reason.
    server().sendRawBinary(host, QByteArray("{\"type\":\"state\",\"state\":{}}"));
    server().sendRawText(host, QStringLiteral("{not json"));
    server().sendRawText(host, QStringLiteral("[1,2]"));
    server().sendRawText(host, QStringLiteral(R"({"type":5,"state":{}})"));
    server().sendRawText(host, QStringLiteral(R"({"type":"welcome","uid":9})"));
    server().sendRawText(host, QStringLiteral(R"({"type":"rejected","reason":[1]})"));
    // Serves as an end marker: frames arrive in order, so once mark is logged the six before it
    // have been handled. Its unknown type is accepted, which explains the one extra event.
    server().sendRawText(host, QStringLiteral(R"({"type":"mark"})"));
    ASSERT_TRUE(kv::test::waitUntil([&] { return log.count(QStringLiteral("mark")) == 1; }));
    EXPECT_EQ(int(log.events.size()), events + 1);
    EXPECT_EQ(*c.snapshot().snapshot(), before);
    EXPECT_EQ(c.myUid(), QStringLiteral("host"));
    int dropped = 0;
    for (const QString& line : capture.lines())
        dropped += line.contains(QLatin1String("[game] dropped a frame")) ? 1 : 0;
    EXPECT_EQ(dropped, 6);

    // A state without a type still replaces the snapshot; a state that is not an object does not.
    server().sendRawText(host, QStringLiteral(R"({"state":{"status":"playing","seatCount":2}})"));
    ASSERT_TRUE(kv::test::waitUntil([&] { return c.status() == QLatin1String("playing"); }));
    EXPECT_EQ(log.events.last().type, QString());
    server().sendRawText(host, QStringLiteral(R"({"type":"state","state":[1]})"));
    // The event is still raised for the array state, but seatCount() stays 2 because the snapshot
    // was not replaced.
    ASSERT_TRUE(kv::test::waitUntil([&] { return log.events.last().type == QLatin1String("state"); }));
    EXPECT_EQ(c.seatCount(), 2);
}

TEST_F(GameClientTest, AnAwkwardTokenArrivesIntact)
{
    // Has to be set before token() is called, as it changes the tokens issued from then on.
    server().setAwkwardTokens(true);
    const QString tok = token(QStringLiteral("host"));
    // Checks the test's own input: these characters are easily changed by URL encoding, for
    // example a plus read as a space, and a token lacking them would prove nothing.
    for (const char* c : {"+", "/", "=", "&", " "})
        ASSERT_TRUE(tok.contains(QLatin1String(c))) << c;
    GameClient& c = make(tok, standIn().gameUrl().toString());
    c.start();
    ASSERT_TRUE(kv::test::waitUntil([&] { return joined(c); }));
    EXPECT_EQ(server().acceptedTokens(), QStringList{tok});
}

TEST_F(GameClientTest, ABadTokenIsClosedUnanswered)
{
    GameClient& c = make(QStringLiteral("forged.token.here"), standIn().gameUrl().toString());
    EventLog log(c);
    QSignalSpy refused(&server(), &kv::standin::GameServer::connectionRefused);
    c.start();
    ASSERT_TRUE(kv::test::waitUntil([&] { return refused.count() == 1; }));
    // The refusal is a bare close, so the client sees no event and plans a retry just as it does
    // after a dropped socket.
    ASSERT_TRUE(kv::test::waitUntil([&] { return scheduler.pending() == 1; }));
    EXPECT_TRUE(log.events.isEmpty());
    EXPECT_FALSE(c.snapshot().snapshot());
}

TEST_F(GameClientTest, HostEndsAndKicksAndTheServerClosesTheKicked)
{
    GameClient& host = client(QStringLiteral("host"));
    GameClient& guest = client(QStringLiteral("guest"));
    EventLog guestLog(guest);
    host.start();
    guest.start();
    ASSERT_TRUE(kv::test::waitUntil([&] { return joined(host) && joined(guest); }));
    host.sendKick(QStringLiteral("guest"));
    ASSERT_TRUE(kv::test::waitUntil([&] { return guestLog.count(QStringLiteral("kicked")) == 1; }));
    // The kicked event comes first and then the close. The client ends in the closed state, as it
    // does when a match ends.
    ASSERT_TRUE(kv::test::waitUntil([&] { return guest.connection() == GameConnection::closed; }));
    // The kick takes the guest out of players but leaves the table its size: the host still sees
    // four seats.
    ASSERT_TRUE(kv::test::waitUntil([&] { return host.seats().size() == 4 && !host.snapshot().snapshot()->value(
                                                     QLatin1String("players")).toArray().contains(QStringLiteral("guest")); }));
}

}  // namespace
