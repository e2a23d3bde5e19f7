#include "room/session/SessionFixture.h"

#include "BuildConfig.h"
#include "RoomSessionEndpoints.h"
#include "StandIn.h"
#include "AuthEndpoints.h"
#include "core/api/ApiClient.h"
#include "core/backend/AuthClient.h"
#include "room/WindowCloseHook.h"
#include "room/sfu/Completion.h"
#include "room/sfu/RoomFactory.h"
#include "support/LogCapture.h"

namespace {

using namespace kv::test;
using kv::room::RoomConnState;
using kv::room::RoomSessionController;
using kv::room::sfu::Room;

// A room that joins at once and whose disconnect never answers.
class HangingRoom final : public Room {
public:
    HangingRoom() : Room({}) {}
    // Reports connected without contacting anything, so the URL and token passed by the tests do
    // not matter.
    QCoro::Task<> connect(QUrl, QString) override
    {
        setConnectionState(kv::room::sfu::ConnectionState::connected);
        co_return;
    }
    // Nothing here completes the wait except dispose(), so a caller needs a time limit of its own.
    QCoro::Task<> disconnect() override
    {
        auto never = std::make_shared<kv::room::sfu::Completion>();
        // The member shares ownership with the suspended coroutine, which lets dispose() reach the
        // completion.
        m_never = never;
        co_await kv::room::sfu::Completion::wait(never, std::chrono::milliseconds(-1), QString());
    }
    void dispose() override
    {
        disposed = true;
        // Taking the pointer out first leaves the member null, so a second dispose() fails
        // nothing. The local copy keeps the completion alive during fail().
        if (auto never = std::exchange(m_never, nullptr))
            never->fail(QStringLiteral("disposed"));
    }
    bool disposed = false;

private:
    std::shared_ptr<kv::room::sfu::Completion> m_never;
};

class HangingFactory final : public kv::room::sfu::RoomFactory {
public:
    std::unique_ptr<Room> createRoom(const kv::room::sfu::RoomOptions&) override
    {
        return std::make_unique<HangingRoom>();
    }
};

// The session on in-memory rooms with its leave calls going to the stand-in.
class LeaveTest : public SessionFixture {
protected:
    void SetUp() override
    {
        // Server and client must agree on the key, so both take it from the build configuration.
        standIn.auth().setAnonKey(QString::fromUtf8(kv::build::kDevAnonKey));
        ASSERT_TRUE(standIn.listen());
        auth = std::make_unique<kv::core::backend::AuthClient>(kv::core::backend::BackendOptions{
            standIn.baseUrl(), QString::fromUtf8(kv::build::kDevAnonKey), kv::core::backend::AuthFlow::pkce,
            nullptr});
        (void)await(auth->signInAnonymously());
        session = make(hub);
    }
    // The session goes first, because the clients it makes for leave calls hold a raw pointer to
    // the auth client.
    void TearDown() override
    {
        session.reset();
        auth.reset();
        flush();
    }
    // Builds a session on the given factory, which must outlive it; the tests therefore declare
    // the factory before the session.
    std::unique_ptr<RoomSessionController> make(kv::room::sfu::RoomFactory& rooms)
    {
        RoomSessionController::Services services{rooms, scheduler, host, pendingLeave};
        // Each call makes a new client on the current auth client. The lambda captures the
        // fixture, so the session must not outlive it.
        services.leaveClient = [this] {
            return std::make_unique<kv::core::ApiClient>(auth.get(), nullptr,
                                                         kv::core::ApiClient::Options{standIn.baseUrl()});
        };
        // Collected in a list so a test can check that a text came, or that none did.
        services.reportError = [this](QString text) { reports << text; };
        return std::make_unique<RoomSessionController>(std::move(services));
    }
    kv::standin::RoomSessionEndpoints& endpoints() { return kv::standin::RoomSessionEndpoints::of(standIn); }

    kv::standin::StandIn standIn;
    std::unique_ptr<kv::core::backend::AuthClient> auth;
};

// With the answers held, the first leave call is still open when the second goes out, so the
// pending mark can be checked after both have arrived.
TEST_F(LeaveTest, LeavingTwicePostsTwiceAndKeepsTheSecondAsPending)
{
    connectAs("me", "Mona");
    endpoints().setLeaveHeld(true);
    await(session->leave());
    // leave() has returned although the server still holds its answer, so the local state does not
    // wait for the HTTP call.
    EXPECT_EQ(session->connState(), RoomConnState::idle);
    EXPECT_EQ(RoomSessionController::current(), nullptr);
    EXPECT_TRUE(session->publicMessages().isEmpty());
    // The session is already idle here, and the call is posted all the same.
    await(session->leave());
    ASSERT_TRUE(waitUntil([&] { return endpoints().sessionLeaves().size() == 2; }));
    EXPECT_TRUE(pendingLeave.isPending());
    endpoints().setLeaveHeld(false);
    EXPECT_TRUE(waitUntil([&] { return !pendingLeave.isPending(); }));
    EXPECT_TRUE(reports.isEmpty());  // leaving on purpose is not reported
}

// The leave waits on the hanging disconnect. Firing the 5000 ms delay makes it give up, log one
// line, drop the room and go idle.
TEST_F(LeaveTest, AHangingDisconnectIsGivenUpAfterFiveSeconds)
{
    LogCapture log;
    HangingFactory hanging;
    auto s = make(hanging);
    await(s->connect(QStringLiteral("Room"), QStringLiteral("t"), QStringLiteral("memory://x")));
    ASSERT_EQ(s->connState(), RoomConnState::connected);
    bool done = false;
    // The captures live in the lambda object, so it must stay in scope until the coroutine has
    // finished.
    auto run = [&]() -> QCoro::Task<> {
        co_await s->leave();
        done = true;
    };
    // A QCoro task runs at once up to its first suspension, so the leave is already waiting when
    // the delay is fired.
    auto task = run();
    EXPECT_FALSE(done);
    ASSERT_TRUE(scheduler.fireDelay(5000ms));
    EXPECT_TRUE(waitUntil([&] { return done; }));
    EXPECT_EQ(s->connState(), RoomConnState::idle);
    EXPECT_EQ(s->room(), nullptr);
    EXPECT_TRUE(log.lines().filter("leave: disconnect failed (").size() == 1);
}

// The disconnect hangs and the leave answer is held, so the leave cannot finish by itself and the
// window's 2000 ms limit has to end the wait.
TEST_F(LeaveTest, ClosingTheWindowWaitsAtMostTwoSecondsAndTheLeaveCallGoesOut)
{
    HangingFactory hanging;
    auto s = make(hanging);
    await(s->connect(QStringLiteral("Room"), QStringLiteral("t"), QStringLiteral("memory://x")));
    // The close hook gets no session argument, so the session under test has to be the current
    // one.
    ASSERT_EQ(RoomSessionController::current(), s.get());
    endpoints().setLeaveHeld(true);
    bool closed = false;
    auto run = [&]() -> QCoro::Task<> {
        co_await kv::room::onWindowCloseInRoom(scheduler, pendingLeave);
        closed = true;
    };
    auto task = run();
    // The call reaches the server although the disconnect still hangs, so the two do not run one
    // after the other.
    ASSERT_TRUE(waitUntil([&] { return endpoints().sessionLeaves().size() == 1; }));
    EXPECT_FALSE(closed);
    ASSERT_TRUE(scheduler.fireDelay(2000ms));
    EXPECT_TRUE(waitUntil([&] { return closed; }));
    EXPECT_EQ(RoomSessionController::current(), nullptr);
    endpoints().setLeaveHeld(false);
    // The leave itself goes on to its own 5 s limit.
    EXPECT_TRUE(scheduler.fireDelay(5000ms));
    EXPECT_TRUE(waitUntil([&] { return s->room() == nullptr && s->connState() == RoomConnState::idle; }));
}

// No delay is fired here: with a room that disconnects and a server that answers, the hook ends by
// itself after one leave call.
TEST_F(LeaveTest, ClosingTheWindowWaitsForTheLeaveCallToEnd)
{
    connectAs("me", "Mona");
    bool closed = false;
    auto run = [&]() -> QCoro::Task<> {
        co_await kv::room::onWindowCloseInRoom(scheduler, pendingLeave);
        closed = true;
    };
    auto task = run();
    ASSERT_TRUE(waitUntil([&] { return closed; }));
    EXPECT_EQ(endpoints().sessionLeaves().size(), 1);
    EXPECT_FALSE(pendingLeave.isPending());
}

// The same session object serves both stays, so anything kept from the first would show up in the
// second.
TEST_F(LeaveTest, AfterLeaveAndRejoinTheRoomStartsClean)
{
    connectAs("me", "Mona");
    session->setIgnored("o1", true);
    session->setMyStatus("☕");
    await(session->leave());
    connectAs("me", "Mona");
    EXPECT_FALSE(session->isIgnored("o1"));
    EXPECT_FALSE(session->myStatus().has_value());
    EXPECT_EQ(session->publicMessages().size(), 1);  // my join line only
    // The next unexpected disconnect is reported again.
    ASSERT_TRUE(hub.removeParticipant(kRoom, "me"));
    ASSERT_TRUE(waitUntil([&] { return session->connState() == RoomConnState::idle; }));
    EXPECT_EQ(reports.size(), 1);
}

TEST_F(LeaveTest, DisposeLeavesWithoutAFinalNotification)
{
    connectAs("me", "Mona");
    int notes = 0;
    // Connected after the join, so the join's own notifications are not counted.
    QObject::connect(session.get(), &RoomSessionController::changed, session.get(), [&] { ++notes; });
    // dispose() is not awaited; the leave it starts runs on, so the idle state and the leave call
    // are both waited for.
    session->dispose();
    ASSERT_TRUE(waitUntil([&] { return session->connState() == RoomConnState::idle; }));
    EXPECT_EQ(notes, 0);
    EXPECT_TRUE(session->soundEffects().disposed());
    EXPECT_TRUE(waitUntil([&] { return endpoints().sessionLeaves().size() == 1; }));
}

}  // namespace
