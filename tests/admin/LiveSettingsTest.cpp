// Two real members on the stand-in's signal server: a staff member saves, the other's session follows.
#include "support/ApiFixture.h"
#include "support/FakeScheduler.h"
#include "support/TestWait.h"

#include "RoomAdmin.h"
#include "SfuTokens.h"
#include "SignalServer.h"
#include "admin/RoomSettingsApi.h"
#include "core/host/NativeHost.h"
#include "core/records/PendingLeave.h"
#include "room/RoomSessionController.h"
#include "room/sfu/net/NetRoomFactory.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <memory>

namespace {

using kv::admin::RoomSettingsApi;
using kv::room::RoomSessionController;
using kv::standin::RoomAdmin;
using kv::standin::RoomGrant;
using kv::test::await;
using kv::test::waitUntil;

// What one member's session was told, in order.
struct Heard {
    // One "kind:value" entry for each callback, for example "cam:none".
    QStringList changes;
};

// Session a belongs to the signed-in user, who also makes the HTTP calls; session b belongs to a
// guest who only listens.
class LiveSettingsTest : public kv::test::ApiFixture {
protected:
    void SetUp() override
    {
        ApiFixture::SetUp();
        signIn();
        // The id comes from the sign-in and is needed for both the record and the token, so this
        // order cannot change.
        me = auth->currentSession()->user.id;
        record(me, QStringLiteral("Master Mona"), QStringLiteral("master"), {});
        record(QStringLiteral("guest-b"), QStringLiteral("Guest"), QStringLiteral("guest"), {});
        a = join(me, QStringLiteral("Master Mona"), heardByA);
        b = join(QStringLiteral("guest-b"), QStringLiteral("Guest"), heardByB);
        // Both must be in the room before a test saves anything, or a packet could go out while
        // one of them is still joining.
        ASSERT_TRUE(waitUntil([&] { return standIn().signalServer().participants(kRoom).size() == 2; }));
    }
    void TearDown() override
    {
        // The sessions end while the server they are connected to is still there.
        a.reset();
        b.reset();
        // A few turns of the event loop let work queued by the closing sessions run before the
        // base fixture is taken down.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        ApiFixture::TearDown();
    }

    RoomAdmin& admin() { return RoomAdmin::of(standIn()); }
    // Sets the role and keys the server checks for a save. Recording the same id again replaces
    // the earlier entry, which the refusal test uses to turn the master into a guest.
    void record(const QString& id, const QString& name, const QString& role, const QStringList& permissions)
    {
        RoomGrant g;
        g.member.identity = id;
        g.member.name = name;
        g.member.room = kRoom;
        g.member.role = role;
        g.permissions = QJsonArray::fromStringList(permissions);
        admin().recordMember(kRoom, g);
    }
    // The callbacks keep a reference to heard, so it has to outlive the session returned here.
    std::unique_ptr<RoomSessionController> join(const QString& id, const QString& name, Heard& heard)
    {
        RoomSessionController::Services services{rooms, scheduler, host, pendingLeave};
        services.lifecycle = [] { return QStringLiteral("AppLifecycleState.resumed"); };
        auto s = std::make_unique<RoomSessionController>(std::move(services));
        // The callbacks are set before connect, so that nothing sent right after the join is
        // missed.
        auto& cb = s->callbacks();
        cb.onCamAccess = [&heard](QString v) { heard.changes << "cam:" + v; };
        cb.onPmAccess = [&heard](QString v) { heard.changes << "pm:" + v; };
        cb.onMicAccess = [&heard](QString v) { heard.changes << "mic:" + v; };
        cb.onBackground = [&heard](QString v) { heard.changes << "background:" + v; };
        // Only the top bar's background is noted; that is enough to tell which colours arrived.
        cb.onBarColors = [&heard](QVariantMap v) {
            heard.changes << "bars:" + v.value("top").toMap().value("bg").toString();
        };
        // Each token says "guest", even the master's. The right to save follows the role given to
        // record, not this one.
        const QString token =
            standIn().sfuTokens().issue(kv::standin::SfuGrant{id, name, kRoom, QJsonObject{{"role", "guest"}}});
        await(s->connect(QStringLiteral("Room One"), token, standIn().sfuUrl().toString()));
        return s;
    }

    static inline const QString kRoom = QStringLiteral("1001");
    // The services and the two Heard lists are declared before the sessions. Members are destroyed
    // in reverse order, so the sessions go before the things they refer to.
    kv::room::sfu::NetRoomFactory rooms;
    kv::test::FakeScheduler scheduler;
    kv::core::NativeHost host;
    kv::core::PendingLeave pendingLeave;
    QString me;
    Heard heardByA;
    Heard heardByB;
    std::unique_ptr<RoomSessionController> a;
    std::unique_ptr<RoomSessionController> b;
};

TEST_F(LiveSettingsTest, AStaffSaveReachesTheOtherMembersSession)
{
    // Counted before the saves, to show at the end that they added no chat line.
    const qsizetype linesBefore = b->publicMessages().size();
    const QJsonObject saved = await(RoomSettingsApi(client()).setCameraAccess(kRoom, "none"));
    EXPECT_EQ(saved.value("ok"), QJsonValue(true));
    ASSERT_TRUE(waitUntil([&] { return heardByB.changes.contains("cam:none"); }));
    // The member who saved hears of the change through the room as well, and not only from the
    // HTTP answer.
    ASSERT_TRUE(waitUntil([&] { return heardByA.changes.contains("cam:none"); }));

    EXPECT_EQ(await(RoomSettingsApi(client()).setPrivateAccess(kRoom, "moderators")).value("ok"), QJsonValue(true));
    // Beyond calling back, a private message setting is also kept in the session's profile.
    ASSERT_TRUE(waitUntil([&] { return b->profile().roomPmAccess == "moderators"; }));
    // The exact list shows that each save was reported once and in the order of the saves.
    EXPECT_EQ(heardByB.changes, QStringList({"cam:none", "pm:moderators"}));
    // Settings packets are no chat lines.
    EXPECT_EQ(b->publicMessages().size(), linesBefore);
}

TEST_F(LiveSettingsTest, ARefusedSaveTellsNobody)
{
    // The guest's own call: the stand-in refuses it and the room hears nothing.
    record(me, QStringLiteral("Master Mona"), QStringLiteral("guest"), {});
    // The master was just recorded again as a guest, so the same call that works in the test above
    // is now refused.
    EXPECT_EQ(await(RoomSettingsApi(client()).setCameraAccess(kRoom, "none")).value("reason"), "no_permission");
    // A later packet proves the line is clear and nothing came before it.
    standIn().signalServer().sendServerData(kRoom, R"({"type":"system","micAccess":"moderators"})");
    ASSERT_TRUE(waitUntil([&] { return !heardByB.changes.isEmpty(); }));
    EXPECT_EQ(heardByB.changes, QStringList({"mic:moderators"}));
    // The refusal also left the stored setting alone.
    EXPECT_NE(admin().settings(kRoom).value("accessCamera"), "none");
}

TEST_F(LiveSettingsTest, ACombinedSystemPacketAppliesEveryKeyInOrder)
{
    const qsizetype linesBefore = b->publicMessages().size();
    // Five settings and an announcement in one packet. QJsonObject sorts its keys, so the order
    // written here is not the order sent.
    const QJsonObject packet{
        {"type", "system"},
        {"barColors", QJsonObject{{"top", QJsonObject{{"bg", "#101010"}, {"bg2", "#202020"}, {"fg", "#ffffff"}}}}},
        {"background", "https://127.0.0.1/bg.png"},
        {"micAccess", "none"},
        {"pmAccess", "none"},
        {"camAccess", "moderators"},
        {"announce", "not with settings"}};
    standIn().signalServer().sendServerData(kRoom, QJsonDocument(packet).toJson(QJsonDocument::Compact));
    ASSERT_TRUE(waitUntil([&] { return heardByB.changes.size() == 5; }));
    // The session applies settings in an order of its own: camera, private messages, microphone,
    // background, bars. By key, background and barColors would have come first.
    EXPECT_EQ(heardByB.changes, QStringList({"cam:moderators", "pm:none", "mic:none",
                                             "background:https://127.0.0.1/bg.png", "bars:#101010"}));
    EXPECT_EQ(b->profile().roomPmAccess, "none");
    // The announce text adds no chat line when it comes together with settings.
    EXPECT_EQ(b->publicMessages().size(), linesBefore);

    // Keys of the wrong type are skipped; the rest still apply.
    heardByB.changes.clear();
    // camAccess is a number and barColors a text, so both are skipped and only pmAccess remains.
    standIn().signalServer().sendServerData(kRoom, R"({"type":"system","camAccess":1,"pmAccess":"everyone","barColors":"red"})");
    ASSERT_TRUE(waitUntil([&] { return !heardByB.changes.isEmpty(); }));
    EXPECT_EQ(heardByB.changes, QStringList({"pm:everyone"}));
    EXPECT_EQ(b->publicMessages().size(), linesBefore);
}

TEST_F(LiveSettingsTest, ABackgroundAndGradientBarsReachEveryMemberAtOnce)
{
    // The picture lies on the server itself, since an address elsewhere is refused. Removing the
    // trailing slash avoids a double one before the path.
    const QString url = baseUrl().toString(QUrl::StripTrailingSlash) + "/test-images/solid-0D47A1.png";
    EXPECT_EQ(await(RoomSettingsApi(client()).setBackground(kRoom, url)).value("ok"), QJsonValue(true));
    // Both bars are given, because the server refuses a value without the bottom one.
    const QJsonObject bars{{"top", QJsonObject{{"bg", "#4A148C"}, {"bg2", "#7B1FA2"}, {"fg", "#FFFFFF"}}},
                           {"bottom", QJsonObject{{"bg2", QJsonValue::Null}}}};
    EXPECT_EQ(await(RoomSettingsApi(client()).setBarColors(kRoom, bars)).value("ok"), QJsonValue(true));
    const QStringList expected{"background:" + url, "bars:#4A148C"};
    // Comparing the whole list waits for both saves at once and would fail on an extra entry or a
    // changed order.
    ASSERT_TRUE(waitUntil([&] { return heardByB.changes == expected; })) << heardByB.changes.join(", ").toStdString();
    ASSERT_TRUE(waitUntil([&] { return heardByA.changes == expected; }));

    // The lock and the welcome message tell nobody.
    EXPECT_EQ(await(RoomSettingsApi(client()).setRoomLock(kRoom, "none", std::nullopt, "x")).value("ok"),
              QJsonValue(true));
    const QJsonObject welcome{{"text", "Hi"}, {"bg", QJsonValue::Null}, {"fg", QJsonValue::Null}};
    EXPECT_EQ(await(RoomSettingsApi(client()).setWelcomeMessage(kRoom, welcome)).value("ok"), QJsonValue(true));
    // This packet marks the end. Two entries were there already, so it makes the third; had the
    // lock or the welcome message been reported, that entry would have taken the third place and
    // the last line would fail.
    standIn().signalServer().sendServerData(kRoom, R"({"type":"system","micAccess":"none"})");
    ASSERT_TRUE(waitUntil([&] { return heardByB.changes.size() == 3; }));
    EXPECT_EQ(heardByB.changes.last(), "mic:none");
}

}  // namespace
