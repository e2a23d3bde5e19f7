#include "support/StandInFixture.h"
#include "support/TestWait.h"

#include "AuthEndpoints.h"
#include "BuildConfig.h"
#include "RoomSessionEndpoints.h"
#include "SignalServer.h"
#include "core/api/ApiClient.h"
#include "core/async/Spawn.h"
#include "core/backend/AuthClient.h"
#include "core/records/RoomJoinInfo.h"
#include "lobby/entry/EntryApi.h"
#include "room/MicButtonController.h"
#include "room/RoomApi.h"
#include "room/RoomSessionController.h"
#include "room/sfu/LocalParticipant.h"
#include "room/sfu/net/NetRoom.h"
#include "core/host/NativeHost.h"
#include "core/records/PendingLeave.h"
#include "room/sfu/net/NetRoomFactory.h"
#include "support/FakeScheduler.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <deque>

namespace {

using namespace std::chrono_literals;
using kv::core::ApiClient;
using kv::room::RoomApi;
using kv::test::await;
using kv::test::waitUntil;

// One member of the stand-in: its own guest session, API client and join answer.
struct Member {
    // The API client keeps a raw pointer to this object, so it is declared first and destroyed
    // last. Moving a Member moves only the owning pointers; the object stays at its address and
    // the raw pointer remains valid.
    std::unique_ptr<kv::core::backend::AuthClient> auth;
    std::unique_ptr<ApiClient> api;
    QJsonObject join;
    QString id;
};

class RoomApiTest : public kv::test::StandInFixture {
protected:
    Member& enter(const char* name, const char* room = "1001")
    {
        Member m;
        // Order matters from here: the session, and with it the user id, exists only after the
        // sign-in, and the join request goes out through the client built on that sign-in.
        m.auth = std::make_unique<kv::core::backend::AuthClient>(kv::core::backend::BackendOptions{
            baseUrl(), QString::fromUtf8(kv::build::kDevAnonKey), kv::core::backend::AuthFlow::pkce, nullptr});
        (void)await(m.auth->signInAnonymously());
        m.id = m.auth->currentSession()->user.id;
        m.api = std::make_unique<ApiClient>(m.auth.get(), nullptr, ApiClient::Options{baseUrl()});
        kv::lobby::EntryRequest r;
        r.roomId = QString::fromLatin1(room);
        r.name = QString::fromUtf8(name);
        // All guests give the same device id and machine id, so what tells them apart is their
        // anonymous account.
        r.deviceId = QStringLiteral("install-1");
        r.fingerprint.put(QStringLiteral("machineId"), QStringLiteral("m1"));
        m.join = await(kv::lobby::EntryApi(*m.api).joinToken(r));
        members.push_back(std::move(m));
        return members.back();
    }
    kv::standin::RoomSessionEndpoints& endpoints() { return kv::standin::RoomSessionEndpoints::of(standIn()); }
    static QString result(const QJsonObject& o) { return o.value("result").toString(); }

    // A deque, because enter() hands out references that tests keep while more members are added.
    // Growing a vector could move the elements and leave those references dangling.
    std::deque<Member> members;
};

// With two seats, Ali becomes primary, Badr co-speaker, and Cala waits. Ali's release moves Badr
// to primary and Cala to co-speaker. Ending the turn then removes Badr and makes Cala primary.
TEST_F(RoomApiTest, TheQueueSeatsTwoThenQueuesAndPromotesOnRelease)
{
    auto& a = enter("Ali");
    auto& b = enter("Badr");
    auto& c = enter("Cala");
    EXPECT_EQ(result(await(RoomApi(*a.api).requestMic("1001"))), "granted");
    EXPECT_EQ(result(await(RoomApi(*b.api).requestMic("1001"))), "granted");
    EXPECT_EQ(result(await(RoomApi(*c.api).requestMic("1001"))), "queued");
    QJsonObject state = await(RoomApi(*c.api).fetchMicState("1001"));
    EXPECT_EQ(state.value("primary").toString(), a.id);
    EXPECT_EQ(state.value("coSpeakers").toArray().size(), 1);
    EXPECT_EQ(state.value("queue").toArray().first().toString(), c.id);
    EXPECT_EQ(state.value("activeLimit").toInt(), 2);
    EXPECT_GT(state.value("remaining").toInt(), 0);
    await(RoomApi(*a.api).releaseMic("1001"));
    state = await(RoomApi(*c.api).fetchMicState("1001"));
    EXPECT_EQ(state.value("primary").toString(), b.id);
    EXPECT_EQ(state.value("coSpeakers").toArray().first().toString(), c.id);
    // Ends the current turn from the server's side, with no call by the speaker.
    endpoints().endTurn("1001");
    state = await(RoomApi(*c.api).fetchMicState("1001"));
    EXPECT_EQ(state.value("primary").toString(), c.id);
    // Leaving the session frees the seat too.
    await(RoomApi(*c.api).notifyLeaveSession());
    state = await(RoomApi(*a.api).fetchMicState("1001"));
    // An empty seat is reported as an explicit JSON null; a missing key would fail this check.
    EXPECT_TRUE(state.value("primary").isNull());
    EXPECT_EQ(endpoints().sessionLeaves().size(), 1);
}

// Pairs a room's microphone access setting with the result an ordinary guest gets when asking for
// the mic.
struct AccessCase {
    const char* access;
    const char* expected;
};

// The test base already comes with RoomApiTest, so only the parameter interface is mixed in.
class MicAccess : public RoomApiTest, public ::testing::WithParamInterface<AccessCase> {};

// The guest is the only one asking, so a full queue cannot affect the outcome. A refusal by access
// rule comes back as a normal result, not as an exception.
TEST_P(MicAccess, TheServerChecksTheRoomsMicrophoneAccess)
{
    auto& guest = enter("Guest One");
    endpoints().setAccessMic("1001", QString::fromLatin1(GetParam().access));
    EXPECT_EQ(result(await(RoomApi(*guest.api).requestMic("1001"))), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Access, MicAccess,
                         ::testing::Values(AccessCase{"none", "mic_locked"},
                                           AccessCase{"moderators", "mic_moderators_only"},
                                           AccessCase{"everyone", "granted"}));

// Unlike access refusals, these calls throw: first a member asking for a room it never entered,
// then a client that has no sign-in at all.
TEST_F(RoomApiTest, CallsNeedAMemberOfTheRoom)
{
    auto& a = enter("Ali");
    EXPECT_THROW((void)await(RoomApi(*a.api).requestMic("1003x")), std::exception);
    ApiClient anonymous(nullptr, nullptr, ApiClient::Options{baseUrl()});
    EXPECT_THROW((void)await(RoomApi(anonymous).fetchMicState("1001")), std::exception);
}

// Blocks are keyed by user id, and each entry holds who set it or which features it covers.
// Moderation sent by the server also changes the stored list, so the next mic request is refused
// with "mic_blocked".
TEST_F(RoomApiTest, BlocksAreSeededAndFollowModeration)
{
    auto& a = enter("Ali");
    QJsonObject blocks = await(RoomApi(*a.api).roomBlocks("1001"));
    EXPECT_TRUE(blocks.contains("quiet-guest"));
    EXPECT_EQ(blocks.value("muted-guest").toObject().value("by").toString(), "Mod Mazen");
    endpoints().sendModeration("1001", {{"action", "block"}, {"targetUid", a.id}, {"feature", "mic"}, {"byName", "M"}});
    blocks = await(RoomApi(*a.api).roomBlocks("1001"));
    EXPECT_EQ(blocks.value(a.id).toObject().value("features").toArray(), QJsonArray{"mic"});
    EXPECT_EQ(result(await(RoomApi(*a.api).requestMic("1001"))), "mic_blocked");
}

TEST_F(RoomApiTest, RejoinGivesAFreshTokenOrTheRefusalWithItsBody)
{
    auto& a = enter("Ali");
    // These anchors and the install id match what enter() sent, so the rejoin presents the same
    // device as the first join.
    kv::core::DeviceAnchors anchors;
    anchors.put(QStringLiteral("machineId"), QStringLiteral("m1"));
    const QJsonObject answer =
        await(RoomApi(*a.api).rejoin("1001", "Ali", std::nullopt, QStringLiteral("install-1"), anchors));
    EXPECT_FALSE(answer.value("token").toString().isEmpty());
    EXPECT_EQ(answer.value("role").toString(), "guest");
    EXPECT_TRUE(answer.value("nowPlaying").isObject());
    // Set only after the successful rejoin, so the same call is seen both accepted and refused.
    endpoints().setRejoinRefusal(403, "room_closed");
    try {
        (void)await(RoomApi(*a.api).rejoin("1001", "Ali", std::nullopt, QStringLiteral("install-1"), anchors));
        FAIL() << "the refusal must throw";
    } catch (const std::exception& e) {
        // The text is taken from the exception being handled, so this must stay inside the catch
        // block. The closing brace character in the expected text shows that the response body
        // follows the reason.
        EXPECT_TRUE(kv::core::currentExceptionText().contains("rejoinRoom: 403 reason=room_closed {"))
            << kv::core::currentExceptionText().toStdString();
    }
}

// Follows one member through speaking, releasing, being refused and being kicked. Button calls go
// to the server over the API, while the session learns the outcome from the room, so each step
// waits for the session to catch up.
TEST_F(RoomApiTest, TheRoomHearsTheQueueAndAKickRemovesTheMember)
{
    auto& a = enter("Ali");
    auto& b = enter("Badr");
    kv::room::sfu::NetRoomFactory factory;
    kv::test::FakeScheduler scheduler;
    kv::core::NativeHost host;
    kv::core::PendingLeave pendingLeave;
    // Declared after the four objects it is given, so it is destroyed before them.
    kv::room::RoomSessionController session({factory, scheduler, host, pendingLeave});
    session.setInFront(true);
    await(session.connect(QStringLiteral("Room"), a.join.value("token").toString(), a.join.value("url").toString()));
    ASSERT_EQ(session.connState(), kv::room::RoomConnState::connected);
    QStringList notices;
    kv::room::MicButtonController button(*a.api, session, "1001", [&](QString key) { notices << key; });
    await(button.toggleMic());
    ASSERT_TRUE(waitUntil([&] { return session.micPrimary() == std::optional<QString>(a.id); }));
    EXPECT_TRUE(notices.isEmpty());
    await(button.toggleMic());  // I speak: this releases
    // The next toggle is meant as a request, so the session must first have heard that the seat is
    // free.
    ASSERT_TRUE(waitUntil([&] { return !session.micPrimary().has_value(); }));
    endpoints().setAccessMic("1001", "none");
    await(button.toggleMic());
    // The server's answer "mic_locked" reaches the user as the notice key "mic_locked_room".
    EXPECT_EQ(notices, QStringList{"mic_locked_room"});
    endpoints().sendSystem("1001", {{"pmAccess", "none"}});
    ASSERT_TRUE(waitUntil([&] { return session.profile().roomPmAccess == "none"; }));
    endpoints().sendModeration("1001", {{"action", "kick"}, {"targetUid", a.id}, {"byName", "Mazen"},
                                        {"targetName", "Ali"}});
    ASSERT_TRUE(waitUntil([&] { return session.exitBy() == std::optional<QString>("Mazen"); }));
    // Being removed by a kick records who did it but does not mark the member as banned.
    EXPECT_FALSE(session.exitBanned());
    EXPECT_TRUE(waitUntil([&] { return session.connState() == kv::room::RoomConnState::idle; }));
    (void)b;
    // The session is already idle after the kick; leaving is still awaited before the local
    // objects go away.
    await(session.leave());
}

}  // namespace
