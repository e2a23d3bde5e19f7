// The stand-in decides every moderation and microphone call by itself, and its effects reach
// real members through the signal server.
#include "support/StandInFixture.h"
#include "support/FakeScheduler.h"
#include "support/TestWait.h"

#include "BuildConfig.h"
#include "ModerationEndpoints.h"
#include "RoomAdmin.h"
#include "RoomSessionEndpoints.h"
#include "SfuTokens.h"
#include "SignalServer.h"
#include "admin/ModerationApi.h"
#include "core/api/ApiClient.h"
#include "core/async/Spawn.h"
#include "core/backend/AuthClient.h"
#include "core/host/NativeHost.h"
#include "core/records/PendingLeave.h"
#include "lobby/entry/EntryApi.h"
#include "room/RoomApi.h"
#include "room/RoomSessionController.h"
#include "room/sfu/net/NetRoomFactory.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace std::chrono_literals;
using kv::admin::ModerationAnswer;
using kv::admin::ModerationApi;
using kv::room::RoomSessionController;
using kv::standin::RoomAdmin;
using kv::standin::RoomGrant;
using kv::test::await;
using kv::test::waitUntil;

const QString kRoom = QStringLiteral("1001");

// One signed-in user of the stand-in with its own API client.
struct Actor {
    // Declared before api because api is built on a raw pointer to it: members are destroyed in
    // reverse order, so the client goes before the auth object it points to.
    std::unique_ptr<kv::core::backend::AuthClient> auth;
    std::unique_ptr<kv::core::ApiClient> api;
    QString id;
};

class ModerationServer : public kv::test::StandInFixture {
protected:
    void TearDown() override
    {
        sessions.clear();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        actors.clear();
        StandInFixture::TearDown();
    }

    Actor& actor(const QString& name, const QString& role, const QStringList& permissions = {},
                 const QString& room = kRoom)
    {
        auto a = std::make_unique<Actor>();
        a->auth = std::make_unique<kv::core::backend::AuthClient>(kv::core::backend::BackendOptions{
            baseUrl(), QString::fromUtf8(kv::build::kDevAnonKey), kv::core::backend::AuthFlow::pkce, nullptr});
        (void)await(a->auth->signInAnonymously());
        // currentSession() is dereferenced without a check, so the sign-in above must have been
        // awaited first.
        a->id = a->auth->currentSession()->user.id;
        a->api = std::make_unique<kv::core::ApiClient>(a->auth.get(), nullptr,
                                                       kv::core::ApiClient::Options{baseUrl()});
        record(a->id, name, role, permissions, room);
        // The vector holds pointers, so an Actor& handed out earlier stays valid when a later
        // actor() call makes the vector grow.
        actors.push_back(std::move(a));
        return *actors.back();
    }
    void record(const QString& id, const QString& name, const QString& role, const QStringList& permissions = {},
                const QString& room = kRoom)
    {
        RoomGrant g;
        g.member.identity = id;
        g.member.name = name;
        g.member.room = room;
        g.member.role = role;
        g.permissions = QJsonArray::fromStringList(permissions);
        g.address = QStringLiteral("127.0.0.1");
        RoomAdmin::of(standIn()).recordMember(room, g);
    }
    RoomSessionController& join(const QString& id, const QString& name)
    {
        RoomSessionController::Services services{rooms, scheduler, host, pendingLeave};
        services.lifecycle = [] { return QStringLiteral("AppLifecycleState.resumed"); };
        auto s = std::make_unique<RoomSessionController>(std::move(services));
        // The token says guest even for a moderator. The rights the tests rely on come from the
        // grant stored by record(), so a moderator who joined with this token can still kick.
        const QString token =
            standIn().sfuTokens().issue(kv::standin::SfuGrant{id, name, kRoom, QJsonObject{{"role", "guest"}}});
        await(s->connect(QStringLiteral("Room One"), token, standIn().sfuUrl().toString()));
        sessions.push_back(std::move(s));
        return *sessions.back();
    }
    // The answer of a moderation call, or of a microphone call that was let through.
    static ModerationAnswer run(QCoro::Task<ModerationAnswer> task) { return await(std::move(task)); }
    // Turns a microphone refusal, which arrives as an exception, into text that can be compared;
    // an empty string means the call went through. Moderation refusals come back as an answer with
    // a status, so those tests use run() instead.
    static QString micError(QCoro::Task<ModerationAnswer> task)
    {
        try {
            (void)await(std::move(task));
        } catch (...) {
            // Has to be called inside the handler, as the current exception is gone once the catch
            // block is left.
            return kv::core::currentExceptionText();
        }
        return {};
    }

    // These four are passed to the sessions and are declared before them, so they are destroyed
    // after them even if a session is still in the vector then.
    kv::room::sfu::NetRoomFactory rooms;
    kv::test::FakeScheduler scheduler;
    kv::core::NativeHost host;
    kv::core::PendingLeave pendingLeave;
    std::vector<std::unique_ptr<Actor>> actors;
    std::vector<std::unique_ptr<RoomSessionController>> sessions;
};

// ---------------------------------------------------------------- the refusal table

// A call of the actor on the target ("" for a made-up unknown member, the actor's own id for myself).
using Call = std::function<QCoro::Task<ModerationAnswer>(ModerationApi, QString roomId, QString target)>;

// The role and the extra permissions are separate sources of rights: an admin with an empty list
// may kick, a helper needs "user.kick" in the list. The call receives the target id but may ignore
// it, as the clearing cases do.
struct RefusalCase {
    const char* name;
    const char* actorRole;
    QStringList actorPermissions;
    // "self", "unknown", or the target's role.
    const char* target;
    Call call;
    // The refusal's reason; null: the call succeeds.
    const char* reason;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class ModerationRefusals : public ModerationServer, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ModerationRefusals, TheServerAnswersWithItsReason)
{
    const RefusalCase& c = GetParam();
    Actor& a = actor(QStringLiteral("Actor Adel"), QString::fromLatin1(c.actorRole), c.actorPermissions);
    // This id is not recorded anywhere, so the "unknown" case keeps it and gets invalid_target.
    QString target = QStringLiteral("nobody-here");
    // qstrcmp compares the characters; == on two char pointers would compare addresses. For "self"
    // the id comes from the sign-in, and a role such as "support" falls through to a freshly
    // recorded target-t holding that role.
    if (qstrcmp(c.target, "self") == 0) {
        target = a.id;
    } else if (qstrcmp(c.target, "unknown") != 0) {
        target = QStringLiteral("target-t");
        record(target, QStringLiteral("Target Tala"), QString::fromLatin1(c.target));
    }
    const ModerationAnswer answer = run(c.call(ModerationApi(*a.api), kRoom, target));
    // A null reason marks a case that must succeed, and returning here keeps the null pointer away
    // from the comparison of the reason below.
    if (!c.reason) {
        EXPECT_TRUE(answer.succeeded()) << answer.status;
        return;
    }
    // The refusals in this table share status 403, even for a missing field or an unknown target.
    // What tells them apart is the reason in the body, so a check of the status alone would not
    // notice the wrong rule firing.
    EXPECT_EQ(answer.status, 403);
    EXPECT_EQ(answer.body.value("ok"), QJsonValue(false));
    EXPECT_EQ(answer.body.value("reason").toString(), QLatin1String(c.reason));
}

// Shared by several rows and defined before the table, which copies them into its cases. banGlobal
// fixes the address flag to false, since these rows are about who may ban whom.
Call kick = [](ModerationApi m, QString r, QString t) { return m.kick(r, t); };
Call banGlobal = [](ModerationApi m, QString r, QString t) { return m.banGlobal(r, t, false); };
Call blockChat = [](ModerationApi m, QString r, QString t) { return m.blockFeature(r, t, "chat"); };

// Many rows come in pairs that differ in one thing. A helper with "user.kick" is stopped by
// hierarchy when the target is a moderator but succeeds on a guest; support may kick a master,
// while a master may not kick support. When adding a rule, add the allowed neighbour too, or a
// server that refuses everything would pass.
INSTANTIATE_TEST_SUITE_P(
    Table, ModerationRefusals,
    ::testing::Values(
        RefusalCase{"AGuestMayNotKick", "guest", {}, "guest", kick, "no_permission"},
        RefusalCase{"AWarnerMayNotKick", "helper", {"user.warn"}, "guest", kick, "no_permission"},
        RefusalCase{"AKickNeedsItsTarget", "admin", {}, "guest",
                    [](ModerationApi m, QString r, QString) { return m.kick(r, ""); }, "missing_fields"},
        RefusalCase{"AnUnknownTarget", "admin", {}, "unknown", kick, "invalid_target"},
        RefusalCase{"NobodyKicksThemselves", "admin", {}, "self", kick, "cannot_act_on_self"},
        RefusalCase{"AMasterCannotKickSupport", "master", {}, "support", kick, "hierarchy"},
        RefusalCase{"AnOrangeCannotKickAnOrange", "orange", {}, "orange", kick, "hierarchy"},
        RefusalCase{"RoomRolesCannotKickEachOther", "helper", {"user.kick"}, "moderator", kick, "hierarchy"},
        RefusalCase{"ARoomRoleWithTheRightKicksAGuest", "helper", {"user.kick"}, "guest", kick, nullptr},
        RefusalCase{"SupportKicksAMaster", "support", {}, "master", kick, nullptr},
        RefusalCase{"AMasterMayNotBanEverywhere", "master", {}, "guest", banGlobal, "no_permission"},
        RefusalCase{"AGuestIsNotBannedEverywhere", "support", {}, "guest", banGlobal, "guest_not_bannable"},
        RefusalCase{"AnAdminBansAMasterEverywhere", "admin", {}, "master", banGlobal, nullptr},
        RefusalCase{"AnUnknownFeature", "admin", {}, "guest",
                    [](ModerationApi m, QString r, QString t) { return m.blockFeature(r, t, "screen"); },
                    "invalid_target"},
        RefusalCase{"ABlockWithoutFeature", "admin", {}, "guest",
                    [](ModerationApi m, QString r, QString t) {
                        // Built by hand because blockFeature takes the feature as an argument,
                        // while this case needs the key to be absent. Compare the row above, where
                        // an unknown feature "screen" gives invalid_target instead of
                        // missing_fields.
                        nlohmann::ordered_json body;
                        body["targetUid"] = t.toStdString();
                        return m.modAction(r, "block", body);
                    },
                    "missing_fields"},
        RefusalCase{"TheCameraRightDoesNotBlockChat", "helper", {"user.block_cam"}, "guest", blockChat,
                    "no_permission"},
        RefusalCase{"TheChatRightBlocksChat", "helper", {"user.block_chat"}, "guest", blockChat, nullptr},
        RefusalCase{"AWarningNeedsItsText", "admin", {}, "guest",
                    [](ModerationApi m, QString r, QString t) {
                        // Again a hand-made body, this time leaving out the text that warn() takes
                        // as an argument.
                        nlohmann::ordered_json body;
                        body["targetUid"] = t.toStdString();
                        return m.modAction(r, "warn", body);
                    },
                    "missing_fields"},
        RefusalCase{"TheAddressNeedsItsRight", "helper", {"user.kick"}, "guest",
                    [](ModerationApi m, QString r, QString t) { return m.viewIp(r, t); }, "no_permission"},
        RefusalCase{"ClearingNeedsItsRight", "helper", {"user.kick"}, "guest",
                    [](ModerationApi m, QString r, QString) { return m.clearRoomChat(r); }, "no_permission"},
        RefusalCase{"ClearingWithTheRight", "helper", {"chat.clear"}, "guest",
                    [](ModerationApi m, QString r, QString) { return m.clearRoomChat(r); }, nullptr},
        RefusalCase{"UnbanningSomeoneNotBanned", "admin", {}, "guest",
                    [](ModerationApi m, QString r, QString t) { return m.unban(r, t); }, "invalid_target"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModerationServer, ACallerOutsideTheRoomOrWithoutSessionIsRefused)
{
    // An admin, but recorded in 1002. The call on 1001 is refused with no_permission, which shows
    // that a role counts in the room it was granted for.
    Actor& elsewhere = actor(QStringLiteral("Mod Mazen"), QStringLiteral("admin"), {}, QStringLiteral("1002"));
    // The target is known in 1001, so the refusal cannot be put down to a missing member.
    record(QStringLiteral("target-t"), QStringLiteral("Target Tala"), QStringLiteral("guest"));
    const ModerationAnswer answer = run(ModerationApi(*elsewhere.api).kick(kRoom, "target-t"));
    EXPECT_EQ(answer.status, 403);
    EXPECT_EQ(answer.body.value("reason"), "no_permission");

    // No auth client is passed, so this caller has no session. The same lack shows up in two ways
    // below: kick returns an answer with status 401, while takeMic throws with the 401 in its
    // text.
    kv::core::ApiClient anonymous(nullptr, nullptr, kv::core::ApiClient::Options{baseUrl()});
    const ModerationAnswer unsigned_ = run(ModerationApi(anonymous).kick(kRoom, "target-t"));
    EXPECT_EQ(unsigned_.status, 401);
    EXPECT_FALSE(unsigned_.succeeded());
    EXPECT_EQ(micError(ModerationApi(anonymous).takeMic(kRoom)), "Exception: mic/take: 401");
}

TEST_F(ModerationServer, MicrophoneRightsAreTheServersAndARefusalIsItsStatus)
{
    // Two callers with one microphone right apiece, so that a refusal points to the missing right:
    // Karim may not give the microphone, and Hala, who may, can neither add a co-speaker nor
    // renew.
    Actor& karim = actor(QStringLiteral("Kick All Karim"), QStringLiteral("mic_chief"), {"mic.kick_all"});
    Actor& hala = actor(QStringLiteral("Helper Hala"), QStringLiteral("helper"), {"mic.give"});
    record(QStringLiteral("guest-g"), QStringLiteral("Guest Gigi"), QStringLiteral("guest"));
    // Offered "give_mic" by the sheet's gate, refused by the server.
    EXPECT_EQ(micError(ModerationApi(*karim.api).giveMic(kRoom, "guest-g")), "Exception: mic/give: 403");
    EXPECT_EQ(micError(ModerationApi(*hala.api).addCoSpeaker(kRoom, QStringLiteral("guest-g"))),
              "Exception: mic/co/add: 403");
    EXPECT_EQ(micError(ModerationApi(*hala.api).renewMic(kRoom, false)), "Exception: mic/renew: 403");
    // Hala holds the right to give, yet the call is refused because the target is not recorded.
    // The next line repeats it with a recorded guest and passes.
    EXPECT_EQ(micError(ModerationApi(*hala.api).giveMic(kRoom, "nobody")), "Exception: mic/give: 403");
    EXPECT_EQ(micError(ModerationApi(*hala.api).giveMic(kRoom, "guest-g")), "");
    EXPECT_EQ(kv::standin::RoomSessionEndpoints::of(standIn()).primaryOf(kRoom), "guest-g");
    // Any microphone key lets me join the co-speakers myself.
    EXPECT_EQ(micError(ModerationApi(*karim.api).addCoSpeaker(kRoom, std::nullopt)), "");
    EXPECT_TRUE(kv::standin::RoomSessionEndpoints::of(standIn()).isSeated(kRoom, karim.id));
}

TEST_F(ModerationServer, AFullCoSpeakerRowIsAConflict)
{
    Actor& mod = actor(QStringLiteral("Mod Mazen"), QStringLiteral("admin"));
    for (const char* id : {"g-1", "g-2", "g-3"})
        record(QString::fromLatin1(id), QString::fromLatin1(id), QStringLiteral("guest"));
    // g-1 takes the primary seat, which does not use up a place in the co-speaker row. g-2 then
    // fills that row, and g-3 gets 409, a conflict, instead of the 403 of a missing right.
    EXPECT_EQ(micError(ModerationApi(*mod.api).giveMic(kRoom, "g-1")), "");
    EXPECT_EQ(micError(ModerationApi(*mod.api).addCoSpeaker(kRoom, QStringLiteral("g-2"))), "");
    EXPECT_EQ(micError(ModerationApi(*mod.api).addCoSpeaker(kRoom, QStringLiteral("g-3"))),
              "Exception: mic/co/add: 409");
}

// ---------------------------------------------------------------- effects on real members

TEST_F(ModerationServer, AKickTakesTheMemberOutAndTellsTheRoom)
{
    Actor& mod = actor(QStringLiteral("Mod Mazen"), QStringLiteral("admin"));
    record(QStringLiteral("guest-g"), QStringLiteral("Guest Gigi"), QStringLiteral("guest"));
    RoomSessionController& mine = join(mod.id, QStringLiteral("Mod Mazen"));
    RoomSessionController& guest = join(QStringLiteral("guest-g"), QStringLiteral("Guest Gigi"));
    // Connecting is not enough: the signal server must list both members before the kick, or the
    // packets sent to the room could miss one of them.
    ASSERT_TRUE(waitUntil([&] { return standIn().signalServer().participants(kRoom).size() == 2; }));

    EXPECT_TRUE(run(ModerationApi(*mod.api).kick(kRoom, "guest-g")).succeeded());
    // The kick is answered over HTTP while its effect travels through the signal connection, so
    // the session has to be polled. Fatal, because the lines below read what that packet brought.
    ASSERT_TRUE(waitUntil([&] { return guest.exitBy().has_value(); }));
    EXPECT_EQ(guest.exitBy(), "Mod Mazen");
    EXPECT_FALSE(guest.exitBanned());
    ASSERT_TRUE(waitUntil([&] { return !standIn().signalServer().participants(kRoom).contains("guest-g"); }));
    // Reads the messages afresh on each poll and gives nullopt until the line is there. The kind
    // of a system line is found in senderName, not in the text.
    auto kickLine = [&mine]() -> std::optional<QString> {
        for (const auto& m : mine.publicMessages())
            if (m.senderName == "kick")
                return m.text;
        return std::nullopt;
    };
    ASSERT_TRUE(waitUntil([&] { return kickLine().has_value(); }));
    // The text carries the actor and the target, joined by the separator symbol ␟, in that order.
    EXPECT_EQ(kickLine(), QStringLiteral("Mod Mazen␟Guest Gigi"));
    // The moderator sees the line but must not be treated as the one removed.
    EXPECT_FALSE(mine.exitBy().has_value());
}

TEST_F(ModerationServer, ABanRefusesTheNextEntryInTheRoomOrEverywhere)
{
    Actor& mod = actor(QStringLiteral("Mod Mazen"), QStringLiteral("admin"));
    Actor& guest = actor(QStringLiteral("Guest Gigi"), QStringLiteral("guest"));
    Actor& other = actor(QStringLiteral("Orange Oda"), QStringLiteral("moderator"));
    RoomSessionController& session = join(guest.id, QStringLiteral("Guest Gigi"));
    // Returns an empty string when entry is granted and the exception's text when it is refused.
    // The device and the fingerprint stay the same for each use, so what changes between calls is
    // the account and the room.
    auto enter = [](kv::core::ApiClient& api, const char* room) {
        kv::lobby::EntryRequest r;
        r.roomId = QString::fromLatin1(room);
        r.name = QStringLiteral("Guest Gigi");
        r.deviceId = QStringLiteral("install-1");
        r.fingerprint.put(QStringLiteral("machineId"), QStringLiteral("m1"));
        try {
            (void)await(kv::lobby::EntryApi(api).joinToken(r));
        } catch (...) {
            return kv::core::currentExceptionText();
        }
        return QString();
    };

    // A ban with the address flag set, yet limited to the room: the session is ended with
    // exitBanned() true, 1001 refuses the next entry, and 1002 still lets the guest in.
    EXPECT_TRUE(run(ModerationApi(*mod.api).banRoom(kRoom, guest.id, true)).succeeded());
    ASSERT_TRUE(waitUntil([&] { return session.exitBy().has_value(); }));
    EXPECT_TRUE(session.exitBanned());
    EXPECT_TRUE(enter(*guest.api, "1001").contains("reason=banned")) << enter(*guest.api, "1001").toStdString();
    EXPECT_EQ(enter(*guest.api, "1002"), "");

    EXPECT_TRUE(run(ModerationApi(*mod.api).unban(kRoom, guest.id)).succeeded());
    // Entering again after the unban shows that the ban was lifted, not merely that the call was
    // accepted. It has to precede the ban everywhere below, which is tried on another account.
    EXPECT_EQ(enter(*guest.api, "1001"), "");

    // This member has no live session, so the ban must hold at the next entry without anyone being
    // connected.
    EXPECT_TRUE(run(ModerationApi(*mod.api).banGlobal(kRoom, other.id, false)).succeeded());
    for (const char* room : {"1001", "1002"})
        EXPECT_TRUE(enter(*other.api, room).contains("reason=banned")) << room;
}

TEST_F(ModerationServer, ABlockReachesTheMemberAndIsKeptForTheNextComers)
{
    Actor& mod = actor(QStringLiteral("Mod Mazen"), QStringLiteral("admin"));
    record(QStringLiteral("guest-g"), QStringLiteral("Guest Gigi"), QStringLiteral("guest"));
    RoomSessionController& guest = join(QStringLiteral("guest-g"), QStringLiteral("Guest Gigi"));

    EXPECT_TRUE(run(ModerationApi(*mod.api).blockFeature(kRoom, "guest-g", "chat")).succeeded());
    ASSERT_TRUE(waitUntil([&] { return guest.chatBlocked(); }));
    EXPECT_EQ(guest.blockedBy(), "Mod Mazen");
    // Blocking one feature must leave the others alone, so the microphone is checked along with
    // the chat.
    EXPECT_FALSE(guest.micBlocked());

    const QJsonObject kept = await(kv::room::RoomApi(*mod.api).roomBlocks(kRoom));
    EXPECT_EQ(kept.value("guest-g").toObject().value("features").toArray(), QJsonArray{"chat"});
    EXPECT_EQ(kept.value("guest-g").toObject().value("by"), "Mod Mazen");
    // A member who enters now finds the block in the join answer.
    Actor& late = actor(QStringLiteral("Late Lina"), QStringLiteral("guest"));
    kv::lobby::EntryRequest r;
    r.roomId = kRoom;
    r.name = QStringLiteral("Late Lina");
    r.deviceId = QStringLiteral("install-2");
    r.fingerprint.put(QStringLiteral("machineId"), QStringLiteral("m2"));
    const QJsonObject answer = await(kv::lobby::EntryApi(*late.api).joinToken(r));
    // The late member's join answer lists the block of guest-g, someone else, so a newcomer learns
    // who is blocked before receiving any packet.
    EXPECT_EQ(answer.value("blocks").toObject().value("guest-g").toObject().value("by"), "Mod Mazen");

    EXPECT_TRUE(run(ModerationApi(*mod.api).unblockFeature(kRoom, "guest-g", "chat")).succeeded());
    ASSERT_TRUE(waitUntil([&] { return !guest.chatBlocked(); }));
    // With its last feature lifted the member's whole entry disappears, instead of staying behind
    // with an empty list.
    EXPECT_FALSE(await(kv::room::RoomApi(*mod.api).roomBlocks(kRoom)).contains("guest-g"));
}

TEST_F(ModerationServer, GivingTheMicrophoneSeatsTheMemberForEveryone)
{
    Actor& mod = actor(QStringLiteral("Mod Mazen"), QStringLiteral("admin"));
    // Co Camal has an API client but no live session; a request through the API is enough to take
    // the second seat.
    Actor& co = actor(QStringLiteral("Co Camal"), QStringLiteral("guest"));
    Actor& guest = actor(QStringLiteral("Guest Gigi"), QStringLiteral("guest"));
    RoomSessionController& mine = join(mod.id, QStringLiteral("Mod Mazen"));
    RoomSessionController& theirs = join(guest.id, QStringLiteral("Guest Gigi"));
    // Both seats taken, the guest waits in the queue, then is given the seat.
    (void)await(kv::room::RoomApi(*mod.api).requestMic(kRoom));
    (void)await(kv::room::RoomApi(*co.api).requestMic(kRoom));
    (void)await(kv::room::RoomApi(*guest.api).requestMic(kRoom));
    // The order of the three requests decides the seats: the moderator and Co Camal fill them, so
    // the guest is queued. Waiting for the queue makes sure the guest starts from there and not
    // from a seat.
    ASSERT_TRUE(waitUntil([&] { return mine.micQueue().contains(guest.id); }));

    EXPECT_EQ(micError(ModerationApi(*mod.api).giveMic(kRoom, guest.id)), "");
    // Both sessions must agree, the moderator's as well as the guest's, as the change is meant for
    // the whole room. An unset primary does not equal the id, so the wait goes on until the
    // packets arrive.
    ASSERT_TRUE(waitUntil([&] { return theirs.micPrimary() == guest.id && mine.micPrimary() == guest.id; }));
    EXPECT_TRUE(theirs.micQueue().isEmpty());
    auto line = [&mine](const char* kind) -> std::optional<QString> {
        for (const auto& m : mine.publicMessages())
            if (m.senderName == QLatin1String(kind))
                return m.text;
        return std::nullopt;
    };
    ASSERT_TRUE(waitUntil([&] { return line("mic_give").has_value(); }));
    EXPECT_EQ(line("mic_give"), QStringLiteral("Mod Mazen␟Guest Gigi"));

    // Open time: the turn runs without a count.
    EXPECT_EQ(micError(ModerationApi(*mod.api).renewMic(kRoom, true)), "");
    // The line is awaited first because micRemaining() might otherwise be read before the renewal
    // has reached this session.
    ASSERT_TRUE(waitUntil([&] { return line("mic_open").has_value(); }));
    EXPECT_FALSE(mine.micRemaining().has_value());
    EXPECT_EQ(micError(ModerationApi(*mod.api).kickFromMic(kRoom, guest.id)), "");
    ASSERT_TRUE(waitUntil([&] { return !theirs.micPrimary().has_value() || theirs.micPrimary() != guest.id; }));
}

TEST_F(ModerationServer, AWarningReachesItsTargetAlone)
{
    Actor& mod = actor(QStringLiteral("Mod Mazen"), QStringLiteral("admin"));
    record(QStringLiteral("guest-g"), QStringLiteral("Guest Gigi"), QStringLiteral("guest"));
    record(QStringLiteral("guest-h"), QStringLiteral("Guest Hiba"), QStringLiteral("guest"));
    RoomSessionController& warned = join(QStringLiteral("guest-g"), QStringLiteral("Guest Gigi"));
    // Joined for the sake of the negative check at the end: a warning sent to the whole room would
    // show up here as well.
    RoomSessionController& bystander = join(QStringLiteral("guest-h"), QStringLiteral("Guest Hiba"));

    EXPECT_TRUE(run(ModerationApi(*mod.api).warn(kRoom, "guest-g", QStringLiteral("بلا سباب"))).succeeded());
    ASSERT_TRUE(waitUntil([&] { return warned.warningText().has_value(); }));
    // The session shows the moderator's name, a colon and the text, so the target learns who gave
    // the warning.
    EXPECT_EQ(warned.warningText(), QStringLiteral("Mod Mazen: بلا سباب"));
    // A later packet to everyone proves nothing came to the bystander before it.
    EXPECT_TRUE(run(ModerationApi(*mod.api).clearRoomChat(kRoom)).succeeded());
    // The clear line is the marker: once it is the last message, packets sent earlier to this
    // member have been handled, and the missing warning below is a result and not a matter of
    // timing.
    ASSERT_TRUE(waitUntil([&] {
        return !bystander.publicMessages().isEmpty() && bystander.publicMessages().last().senderName == "clear";
    }));
    EXPECT_FALSE(bystander.warningText().has_value());
}

TEST_F(ModerationServer, TheAddressComesFromTheMembersEntry)
{
    Actor& mod = actor(QStringLiteral("Mod Mazen"), QStringLiteral("admin"));
    record(QStringLiteral("guest-g"), QStringLiteral("Guest Gigi"), QStringLiteral("guest"));
    record(QStringLiteral("guest-q"), QStringLiteral("Quiet Qamar"), QStringLiteral("guest"));
    const ModerationAnswer seen = run(ModerationApi(*mod.api).viewIp(kRoom, "guest-g"));
    // Fatal, since a refused answer would make each of the body checks below fail without saying
    // why.
    ASSERT_TRUE(seen.succeeded());
    EXPECT_EQ(seen.body.value("ip"), "127.0.0.1");
    EXPECT_EQ(seen.body.value("name"), "Guest Gigi");
    EXPECT_EQ(seen.body.value("flag"), "🇪🇬");
    EXPECT_FALSE(seen.body.value("country").toString().isEmpty());
    EXPECT_EQ(run(ModerationApi(*mod.api).viewIp(kRoom, "guest-q")).body.value("ip"), "");
}

}  // namespace
