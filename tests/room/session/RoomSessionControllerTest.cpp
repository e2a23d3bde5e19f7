/*
 * Drives one room session through an in-memory hub and checks what it makes of joins, leaves,
 * packets and lost connections. The local user connects as "me"; other identities join the same
 * hub and send packets, or the server does, and the results are read from the session's lists,
 * callbacks and state. Deliveries go through the Qt event loop, so tests wait for a state instead
 * of reading it right after a send. Delays sit in a fake scheduler and are fired by their length.
 * Where nothing should happen, the check usually follows settle() or a later packet that has
 * visibly arrived.
 */
#include "room/session/SessionFixture.h"

#include "room/sfu/Publication.h"
#include "support/LogCapture.h"

#include <QJsonArray>

namespace {

using namespace kv::test;
using kv::cosmetics::AppSound;
using kv::room::RoomConnState;
using kv::room::RoomSessionController;

class RoomSessionTest : public SessionFixture {};

TEST_F(RoomSessionTest, ConnectShowsWelcomeAndMyJoinThenOthersComeAndGo)
{
    // The text is set before connecting because the welcome line is made while joining. Outer
    // spaces are trimmed and both %NAME% marks are replaced, so the line reads "Hello Mona,
    // welcome Mona".
    session->profile().welcomeText = QStringLiteral("  Hello %NAME%, welcome %NAME%  ");
    connectAs("me", "Mona");
    EXPECT_EQ(session->connState(), RoomConnState::connected);
    EXPECT_EQ(RoomSessionController::current(), session.get());
    // This must be an ASSERT: the at(0) and at(1) calls below would index past the end of a
    // shorter list.
    ASSERT_GE(session->publicMessages().size(), 2);
    EXPECT_EQ(session->publicMessages().at(0).senderName, "welcome");
    EXPECT_EQ(session->publicMessages().at(0).text, "Hello Mona, welcome Mona");
    // For lines the session makes itself, senderName carries the kind ("welcome", "join", "leave")
    // and text carries the name. waitForLine() matches on the same pair.
    EXPECT_EQ(session->publicMessages().at(1).senderName, "join");
    EXPECT_EQ(session->publicMessages().at(1).text, "Mona");
    // My own join sound is not held back by the 1,200 ms.
    EXPECT_EQ(session->soundEffects().played(), QList<AppSound>{AppSound::join});
    ASSERT_TRUE(host.lastRequest().has_value());
    EXPECT_EQ(host.lastRequest()->channel, "kavelund/power");
    EXPECT_EQ(host.lastRequest()->arguments.value("keepAwake"), QVariant(true));

    auto& other = member("o1", "Omar");
    ASSERT_TRUE(waitForLine("join", "Omar"));
    // Sounds are not armed yet.
    EXPECT_EQ(session->soundEffects().played().size(), 1);
    // Omar joined before this delay was fired, so his join made no sound; his leave comes after it
    // and does. Moving this line above his join would change the sound count checked before it.
    EXPECT_TRUE(scheduler.fireDelay(1200ms));
    EXPECT_TRUE(session->soundsArmed());
    await(other.disconnect());
    ASSERT_TRUE(waitForLine("leave", "Omar"));
    EXPECT_EQ(session->soundEffects().played().last(), AppSound::leave);
}

TEST_F(RoomSessionTest, MembersPresentAtConnectGetNoLines)
{
    // Omar is on the hub before "me" connects, so he belongs to the first member list and is no
    // newcomer. Both effect flags are set to prove that neither one acts for such a member.
    member("o1", "Omar", {{"entryEffect", true}, {"royalEntry", true}});
    connectAs("me", "Mona");
    // Gives a late line or effect the chance to arrive before its absence is checked.
    settle();
    for (const auto& m : session->publicMessages())
        EXPECT_NE(m.text, "Omar");
    EXPECT_TRUE(session->royalEntryQueue().isEmpty());
    EXPECT_FALSE(session->pendingEntryEffectName().has_value());
}

// One length of entry video and the delay after which the join line must appear, both in
// milliseconds.
struct RoyalDelay {
    // With nullopt the entryMs key is left out of the metadata altogether, which is a different
    // case from sending zero.
    std::optional<int> entryMs;
    int delay;
};

class RoyalJoinDelay : public SessionFixture, public ::testing::WithParamInterface<RoyalDelay> {};

TEST_P(RoyalJoinDelay, TheJoinLineWaitsForTheEntryVideo)
{
    connectAs("me", "Mona");
    QJsonObject meta{{"royalEntry", true}};
    if (GetParam().entryMs)
        meta.insert("entryMs", *GetParam().entryMs);
    member("r1", "Rana", meta);
    // Once the identity is in pendingJoinLines the join has been handled, so a missing line for
    // Rana means it is held back and not merely undelivered.
    ASSERT_TRUE(waitUntil([&] { return session->pendingJoinLines().contains("r1"); }));
    for (const auto& m : session->publicMessages())
        EXPECT_NE(m.text, "Rana");
    // The delay is looked up by its exact length, so this also fails when the session scheduled a
    // different one.
    ASSERT_TRUE(scheduler.fireDelay(std::chrono::milliseconds(GetParam().delay)));
    EXPECT_TRUE(waitForLine("join", "Rana"));
    EXPECT_EQ(session->soundEffects().played(), QList<AppSound>{AppSound::join});  // mine only
}

// The wait is bounded at both ends: a 500 ms video still holds the line for 1,400 ms, and a 20,000
// ms one for only 15,400 ms. Without entryMs the line waits 3,400 ms.
INSTANTIATE_TEST_SUITE_P(Delays, RoyalJoinDelay,
                         ::testing::Values(RoyalDelay{500, 1400}, RoyalDelay{20000, 15400},
                                           RoyalDelay{std::nullopt, 3400}));

// The queue holds three entries. Four joins leave three queued, one pop leaves two, and new
// metadata for r4 must keep it at two although there is room again.
TEST_F(RoomSessionTest, AFourthRoyalEntryIsDroppedForGood)
{
    connectAs("me", "Mona");
    for (int i = 1; i <= 4; ++i)
        member(QStringLiteral("r%1").arg(i), QStringLiteral("Royal %1").arg(i), {{"royalEntry", true}});
    // Waits on the held join lines because the fourth member gets one as well. Waiting for a queue
    // of three could end before r4 was handled, and its being dropped would not be tested.
    ASSERT_TRUE(waitUntil([&] { return session->pendingJoinLines().size() == 4; }));
    EXPECT_EQ(session->royalEntryQueue().size(), 3);
    EXPECT_EQ(session->nextRoyalEntry(), "Royal 1");
    session->popRoyalEntry();
    // Sends royalEntry for r4 a second time, now that a place is free, to show that a dropped
    // entry is not picked up later by a metadata change.
    hub.updateMetadata(kRoom, "r4", R"({"royalEntry":true,"entryMs":2000})");
    settle();
    EXPECT_EQ(session->royalEntryQueue().size(), 2);
}

// One server packet as JSON text and the comma-joined labels of the callbacks it must run, in the
// order of the calls.
struct SystemCase {
    const char* name;
    const char* json;
    const char* fired;  // the callback that ran, or "line" for a chat line, "" for nothing
};

class SystemKeys : public SessionFixture, public ::testing::WithParamInterface<SystemCase> {};

// Settings keys of the right type all apply, and any one of them shuts out the other keys:
// camAccess together with music gives only "camAccess:none". A settings key of the wrong type does
// not count, so pmAccess 3 with rocket true still gives "rocket:R".
TEST_P(SystemKeys, EverySettingsKeyAppliesOtherServerKeysOnlyAlone)
{
    QStringList fired;
    auto& cb = session->callbacks();
    cb.onCamAccess = [&](QString v) { fired << "camAccess:" + v; };
    cb.onPmAccess = [&](QString v) { fired << "pmAccess:" + v; };
    cb.onMicAccess = [&](QString v) { fired << "micAccess:" + v; };
    cb.onBackground = [&](QString v) { fired << "background:" + v; };
    cb.onBarColors = [&](QVariantMap) { fired << "barColors"; };
    // An empty optional means stop. It gets its own label so that "music": null can be told apart
    // from a track.
    cb.onMusic = [&](std::optional<QVariantMap> m) { fired << (m ? "music" : "music:stop"); };
    cb.onRocket = [&](QString by, std::optional<QString>) { fired << "rocket:" + by; };
    cb.onGlobalRocket = [&](QString by, QString room) { fired << "globalRocket:" + by + "@" + room; };
    cb.onAnnounce = [&](QString t) { fired << "announce:" + t; };
    connectAs("me", "Mona");
    // Taken after connecting, because joining adds lines of its own.
    const auto before = session->publicMessages().size();
    // QJsonObject keeps its keys sorted, so the order written in a case is lost before sending.
    // The expected order of calls, camAccess first and barColors last, is therefore the session's
    // own and not the packet's.
    serverSend(QJsonDocument::fromJson(GetParam().json).object());
    settle();
    const bool line = session->publicMessages().size() > before;
    // An empty result means that the packet caused neither a line nor a callback, as with a blank
    // announcement.
    const QString got = line ? QStringLiteral("line") : fired.join(',');
    EXPECT_EQ(got, QString::fromUtf8(GetParam().fired)) << GetParam().name;
}

// A key can be present and still not count: "rocket": false is treated like a packet without it,
// and its text becomes a chat line.
INSTANTIATE_TEST_SUITE_P(
    Order, SystemKeys,
    ::testing::Values(
        SystemCase{"camAccess and pmAccess", R"({"type":"system","camAccess":"none","pmAccess":"none"})",
                   "camAccess:none,pmAccess:none"},
        SystemCase{"all five in order",
                   R"({"type":"system","barColors":{"top":{}},"background":"b","micAccess":"none","pmAccess":"p","camAccess":"c"})",
                   "camAccess:c,pmAccess:p,micAccess:none,background:b,barColors"},
        SystemCase{"settings before music", R"({"type":"system","camAccess":"none","music":null})", "camAccess:none"},
        SystemCase{"pmAccess number is ignored", R"({"type":"system","pmAccess":3})", ""},
        SystemCase{"barColors text is ignored", R"({"type":"system","barColors":"#000"})", ""},
        SystemCase{"a wrong type falls through", R"({"type":"system","pmAccess":3,"rocket":true,"byName":"R"})",
                   "rocket:R"},
        SystemCase{"camAccess number falls through", R"({"type":"system","camAccess":5,"pmAccess":"none"})",
                   "pmAccess:none"},
        SystemCase{"micAccess and background", R"({"type":"system","micAccess":"moderators","background":"x"})",
                   "micAccess:moderators,background:x"},
        SystemCase{"background", R"({"type":"system","background":"stars"})", "background:stars"},
        SystemCase{"barColors", R"({"type":"system","barColors":{"top":"#000"}})", "barColors"},
        SystemCase{"music null stops", R"({"type":"system","music":null})", "music:stop"},
        SystemCase{"music map", R"({"type":"system","music":{"trackId":"t"}})", "music"},
        SystemCase{"rocket", R"({"type":"system","rocket":true,"byName":"Rana"})", "rocket:Rana"},
        SystemCase{"rocket false is a line", R"({"type":"system","rocket":false,"text":"x"})", "line"},
        SystemCase{"globalRocket", R"({"type":"system","globalRocket":true,"byName":"R","roomName":"N"})",
                   "globalRocket:R@N"},
        SystemCase{"announce trimmed", R"({"type":"system","announce":"  news  "})", "announce:news"},
        SystemCase{"announce blank", R"({"type":"system","announce":"   "})", ""},
        SystemCase{"other system is a line", R"({"type":"system","text":"hello"})", "line"}));

// A text that is too long is dropped whole, not cut. If the 301 characters were shortened to 300,
// two announcements would arrive instead of one. Exactly 300 still passes.
TEST_F(RoomSessionTest, AnAnnouncementOver300IsDropped)
{
    QStringList got;
    session->callbacks().onAnnounce = [&](QString t) { got << t; };
    connectAs("me", "Mona");
    serverSend({{"type", "system"}, {"announce", QString(301, QLatin1Char('x'))}});
    serverSend({{"type", "system"}, {"announce", QString(300, QLatin1Char('y'))}});
    settle();
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got.first().size(), 300);
}

// The session goes by the sender stamped on the delivery and by that member's metadata, not by
// what the packet says about itself. Packet types meant for the server have no effect when a
// member sends them.
TEST_F(RoomSessionTest, AMemberCannotPoseAsTheServerOrAsAnotherMember)
{
    connectAs("me", "Mona");
    auto& guest = member("g1", "Guest", {{"role", "guest"}});
    auto& mod = member("m1", "Mazen", {{"role", "admin"}});
    // Mazen joins last, so his line shows that the joins are through. A join line arriving after
    // the count is taken would shift the indexes used below.
    ASSERT_TRUE(waitForLine("join", "Mazen"));
    const auto before = session->publicMessages().size();
    memberSend(guest, {{"type", "mic_state"}, {"primary", "g1"}});
    memberSend(guest, {{"type", "moderation"}, {"action", "kick"}, {"targetUid", "me"}, {"byName", "x"}});
    memberSend(guest, {{"type", "system"}, {"text", "fake"}});
    // Claims another member's id and three marks of rank. The line is still shown, but under g1
    // and with all three marks false.
    memberSend(guest, {{"type", "public"}, {"senderId", "m1"}, {"text", "hi"}, {"senderIsMod", true},
                       {"senderIsSupport", true}, {"senderIsRoyal", true}});
    // Here the claim holds, because the metadata of m1 gives the role admin.
    memberSend(mod, {{"type", "public"}, {"text", "mod line"}, {"senderIsMod", true}});
    // Five packets may add only these two public lines. The exact count also proves that the
    // "system" text from the guest did not become a line.
    ASSERT_TRUE(waitUntil([&] { return session->publicMessages().size() == before + 2; }));
    EXPECT_FALSE(session->micPrimary().has_value());
    EXPECT_FALSE(session->exitBy().has_value());
    const auto& forged = session->publicMessages().at(before);
    EXPECT_EQ(forged.senderId, "g1");
    EXPECT_FALSE(forged.senderIsMod);
    EXPECT_FALSE(forged.senderIsSupport);
    EXPECT_FALSE(forged.senderIsRoyal);
    const auto& real = session->publicMessages().at(before + 1);
    EXPECT_EQ(real.senderId, "m1");
    EXPECT_TRUE(real.senderIsMod);
}

TEST_F(RoomSessionTest, RoyalUpdatesCountOnlyFromRoyalAccounts)
{
    connectAs("me", "Mona");
    auto& guest = member("g1", "Guest", {{"avatar", "https://pics.example/g.png"}});
    auto& royal = member("r1", "Rana", {{"isRoyal", true}, {"avatar", "https://pics.example/r.png"}});
    ASSERT_TRUE(waitForLine("join", "Rana"));
    // Sent before the royal member's packet, so once the design of r1 shows "gold" the guest's
    // packet has had its turn, and the checks on g1 mean something.
    memberSend(guest, {{"type", "royalUpdate"}, {"avatar", ""}, {"cardDesign", "gold"}});
    memberSend(royal, {{"type", "royalUpdate"}, {"avatar", ""}, {"cardDesign", "gold"}});
    ASSERT_TRUE(waitUntil([&] { return session->cardDesignOf("r1") == std::optional<QString>("gold"); }));
    EXPECT_EQ(session->avatarOf("g1"), std::optional<QString>("https://pics.example/g.png"));
    EXPECT_FALSE(session->cardDesignOf("g1").has_value());
    // An empty avatar text removes the one from the metadata. The has_value() wait further down
    // relies on starting from none.
    EXPECT_FALSE(session->avatarOf("r1").has_value());
    // Sent ahead of the https address. If it were taken, r1 would have an avatar before the wanted
    // one arrived.
    memberSend(royal, {{"type", "royalUpdate"}, {"avatar", "file:///etc/passwd"}});
    // makeSession() sets no profileAvatar service, so here the address in the packet itself is
    // shown.
    memberSend(royal, {{"type", "royalUpdate"}, {"avatar", "https://pics.example/new.png"}});
    ASSERT_TRUE(waitUntil([&] { return session->avatarOf("r1").has_value(); }));
    EXPECT_EQ(session->avatarOf("r1"), std::optional<QString>("https://pics.example/new.png"));
}

TEST_F(RoomSessionTest, BadPacketsAreDroppedAndTheSessionGoesOn)
{
    connectAs("me", "Mona");
    auto& other = member("o1", "Omar");
    ASSERT_TRUE(waitForLine("join", "Omar"));
    const auto before = session->publicMessages().size();
    // These go straight to publishData() because memberSend() can only send well-formed JSON
    // objects. They cover bytes that are not UTF-8, text that is not JSON, an array in place of an
    // object, and a string with a broken UTF-8 sequence inside.
    for (const QByteArray& bad : {QByteArray("\xff\xfe{}"), QByteArray("not json"), QByteArray("[1,2]"),
                                  QByteArray("{\"type\":\"public\",\"text\":\"\xc3\"}")})
        await(other.localParticipant()->publishData(bad, true));
    // This packet and the next are valid JSON with a number where an id text belongs.
    serverSend({{"type", "mic_state"}, {"primary", 5}});
    serverSend({{"type", "moderation"}, {"action", "warn"}, {"targetUid", 7}});
    memberSend(other, {{"type", "public"}, {"text", "still here"}});
    ASSERT_TRUE(waitUntil([&] { return session->publicMessages().last().text == "still here"; }));
    // One more line than before means that none of the dropped packets left a line behind.
    EXPECT_EQ(session->publicMessages().size(), before + 1);
}

// The list keeps 200 lines. The numbers run from 0 to 200, so the join lines and "0" are pushed
// out and the list starts at "1".
TEST_F(RoomSessionTest, TheOldestOf201LinesGoes)
{
    connectAs("me", "Mona");
    auto& other = member("o1", "Omar");
    for (int i = 0; i < 201; ++i)
        memberSend(other, {{"type", "public"}, {"text", QString::number(i)}});
    ASSERT_TRUE(waitUntil([&] { return session->publicMessages().last().text == "200"; }));
    EXPECT_EQ(session->publicMessages().size(), 200);
    EXPECT_EQ(session->publicMessages().first().text, "1");
}

TEST_F(RoomSessionTest, StatusesKeepOneToEightCharacters)
{
    connectAs("me", "Mona");
    auto& other = member("o1", "Omar");
    memberSend(other, {{"type", "status"}, {"emoji", "☕"}});
    ASSERT_TRUE(waitUntil([&] { return session->statuses().value("o1") == "☕"; }));
    // Nine characters are one too many. The packet is not just ignored: it also clears the status
    // that was set before.
    memberSend(other, {{"type", "status"}, {"emoji", "123456789"}});
    ASSERT_TRUE(waitUntil([&] { return !session->statuses().contains("o1"); }));
    // My own status can be read at once, with no delivery to wait for.
    session->setMyStatus("🎵");
    EXPECT_EQ(session->myStatus(), std::optional<QString>("🎵"));
}

TEST_F(RoomSessionTest, TheDisconnectReportNamesWhyAndWhere)
{
    connectAs("me", "Mona");
    ASSERT_TRUE(hub.removeParticipant(kRoom, "me", kv::room::sfu::DisconnectReason::participantRemoved));
    ASSERT_TRUE(waitUntil([&] { return session->connState() == RoomConnState::idle; }));
    ASSERT_EQ(reports.size(), 1);
    // The lifecycle text comes from the fixture's service and the room name from connectAs(). The
    // report text is compared whole, so a change in its wording or field order fails here.
    EXPECT_EQ(reports.first(), "RoomDisconnected reason=DisconnectReason.participantRemoved "
                               "lifecycle=AppLifecycleState.resumed netDown=false reconnecting=false room=Room One");
    EXPECT_EQ(host.lastRequest()->arguments.value("keepAwake"), QVariant(false));
}

TEST_F(RoomSessionTest, AFailedConnectLogsOneLineWithoutTheToken)
{
    // The capture must exist before connecting, or the lines of the failed attempt would be
    // missed.
    LogCapture log;
    const QString badToken = QStringLiteral("secret-token-value");
    // The hub did not issue this token, so the attempt fails. The await still returns, and the
    // failure shows in connState().
    await(session->connect(QStringLiteral("Room"), badToken, kv::room::sfu::MemoryHub::url().toString()));
    EXPECT_EQ(session->connState(), RoomConnState::error);
    int failures = 0;
    for (const QString& l : log.lines()) {
        EXPECT_FALSE(l.contains(badToken)) << l.toStdString();
        failures += l.contains("[room] connect failed") ? 1 : 0;
    }
    EXPECT_EQ(failures, 1);
}

TEST_F(RoomSessionTest, NoOldRoomEventReachesTheSessionAfterARejoin)
{
    connectAs("me", "Mona");
    // A QPointer turns null when the room is deleted, so the block below runs only while the old
    // room still exists.
    QPointer<kv::room::sfu::Room> old = session->room();
    connectAs("me", "Mona");
    ASSERT_EQ(session->connState(), RoomConnState::connected);
    ASSERT_NE(session->room(), old.data());
    if (old) {
        // A signal block on the old room would hide a connection that is still in place. Lifting
        // it lets the emitted signal reach whatever is still connected.
        old->blockSignals(false);
        Q_EMIT old->disconnected(kv::room::sfu::DisconnectReason::serverShutdown);
    }
    EXPECT_EQ(session->connState(), RoomConnState::connected);
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(RoomSessionTest, TheNetworkComingBackSeedsPresenceAgainWithoutEffects)
{
    connectAs("me", "Mona");
    settle();
    ASSERT_TRUE(session->presenceSeeded());
    session->setNetDown(true);
    // Going offline drops the seeded mark at once, and coming back sets it again without an event
    // loop turn, so neither check waits.
    EXPECT_FALSE(session->presenceSeeded());
    session->setNetDown(false);
    EXPECT_TRUE(session->presenceSeeded());
    // A newcomer after the reseed must still get an entry effect, which shows that presence was
    // seeded again and effects were not left switched off.
    member("e1", "Effie", {{"entryEffect", true}});
    ASSERT_TRUE(waitUntil([&] { return session->pendingEntryEffectName() == std::optional<QString>("Effie"); }));
}

TEST_F(RoomSessionTest, AHiddenMemberComesAndGoesWithoutLines)
{
    connectAs("me", "Mona");
    auto& hidden = member("h1", "Hidden", {{"hidden", true}});
    // Omar joins after the hidden member, so his line marks the point where the hidden join has
    // been handled as well.
    member("o1", "Omar");
    ASSERT_TRUE(waitForLine("join", "Omar"));
    await(hidden.disconnect());
    settle();
    for (const auto& m : session->publicMessages())
        EXPECT_NE(m.text, "Hidden");
}

TEST_F(RoomSessionTest, ToggleLocalMuteStopsReceivingAndTellsNewcomers)
{
    connectAs("me", "Mona");
    QStringList states;
    // Listens on the hub itself and records what "me" publishes, so the test sees the packets sent
    // out and not just the session's own state.
    QObject::connect(&hub, &kv::room::sfu::MemoryHub::dataPublished, &hub,
                     [&](const QString&, const QString& sender, const QByteArray& payload, const QStringList&) {
                         if (sender == "me")
                             states << QString::fromUtf8(payload);
                     });
    session->toggleLocalMute();
    EXPECT_TRUE(session->muteAllRemote());
    EXPECT_TRUE(session->mutingLocalUsers().contains("me"));
    member("o1", "Omar");
    // The toggle accounts for one packet and Omar's arrival for another, so a newcomer learns a
    // state that was set before he came.
    ASSERT_TRUE(waitUntil([&] { return states.size() >= 2; }));
    EXPECT_TRUE(states.last().contains("\"mutingLocal\":true"));
}

}  // namespace
