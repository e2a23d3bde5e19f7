/*
 * Tests a member's camera from start to stop: the checks and the retry of a start, the cam
 * messages between broadcaster and viewer, and what ends a broadcast. A table runs the start under
 * a different condition in each case; the other tests mostly follow messages through the in-memory
 * hub. Peers are either full sessions from otherSession, which react by themselves, or plain room
 * members, which send what camFrom tells them to. Messages arrive asynchronously, so a test waits
 * for a state that must come, and calls settle before it checks that nothing happened.
 */
#include "room/session/CamFixture.h"

#include "room/sfu/Publication.h"
#include "room/sfu/RemoteParticipant.h"
#include "room/sfu/memory/MemoryTrack.h"
#include "support/LogCapture.h"

#include <QJsonArray>

#include <functional>

namespace {

using namespace kv::test;
using kv::core::PermissionStatus;
using kv::room::CamAccessMode;
using kv::room::CameraBroadcast;
using kv::room::CamOpenResult;
using kv::room::RoomSessionController;
using kv::room::WatchReqState;
using kv::room::sfu::MediaDeviceKind;
using kv::room::sfu::MemoryTrack;

// ---------------------------------------------------------------- the start, in its check order

struct StartCase {
    const char* name;
    // Runs before the start; null for the case without a room. It takes the base fixture because
    // StartTable is declared further down.
    std::function<void(CamFixture&)> setup;
    bool allowed = true;
    int live = 0;
    bool blocked = false;
    CamOpenResult expected;
    // Compared on success too: a start that worked on its second try still holds the first try's
    // error.
    std::optional<QString> lastError;
    int captures;
    // Stands for three things at once: a track exists, my id counts as broadcasting, and exactly
    // one started packet went out.
    bool live_after;
};

class StartTable : public CamFixture, public ::testing::WithParamInterface<StartCase> {
public:
    // Lets the case's setup reach the fixture's protected parts.
    void connectMe() { connectAs("me", "Mona"); }
    kv::room::sfu::MemoryLocalParticipant* mine() { return local(*session); }
    kv::room::sfu::MemoryMediaDevices& deviceList() { return devices; }
    ScriptedPermissions& asks() { return permissions; }
};

TEST_P(StartTable, GivesItsResult)
{
    const StartCase& c = GetParam();
    if (c.setup)
        c.setup(*this);
    const CamOpenResult result = start(*session, c.allowed, c.live, c.blocked);
    EXPECT_EQ(result, c.expected);
    EXPECT_EQ(session->camera().lastError(), c.lastError);
    EXPECT_EQ(session->camera().myTrack() != nullptr, c.live_after);
    // Without a room there is no local participant to ask, so NoRoom's capture count goes
    // unchecked.
    if (session->room()) {
        EXPECT_EQ(local(*session)->cameraCaptures(), c.captures);
    }
    EXPECT_EQ(session->camera().isBroadcasting("me"), c.live_after);
    EXPECT_EQ(countSent("me", "started"), c.live_after ? 1 : 0);
}

// The downcast holds because GivesItsResult passes its own StartTable object; it gives a lambda
// outside the class a way to the protected members.
auto connected = [](CamFixture& f) { static_cast<StartTable&>(f).connectMe(); };

// The camera limit is tested on both sides: with 8 live the start is refused as full, with 7 it
// captures once and goes live. A refusal before the capture expects 0 captures and no error text,
// except NoRoom, which expects a text. Case names become test names, so they must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartTable,
    ::testing::Values(
        StartCase{"NoRoom", nullptr, true, 0, false, CamOpenResult::failed,
                  QStringLiteral("الغرفة غير جاهزة (localParticipant=null)"), 0, false},
        StartCase{"AccessNone", connected, false, 0, false, CamOpenResult::accessNone, std::nullopt, 0, false},
        StartCase{"Blocked", connected, true, 0, true, CamOpenResult::blocked, std::nullopt, 0, false},
        StartCase{"EightLive", connected, true, 8, false, CamOpenResult::full, std::nullopt, 0, false},
        StartCase{"SevenLive", connected, true, 7, false, CamOpenResult::ok, std::nullopt, 1, true},
        StartCase{"PermissionDenied",
                  [](CamFixture& f) {
                      connected(f);
                      static_cast<StartTable&>(f).asks().status = PermissionStatus::denied;
                  },
                  true, 0, false, CamOpenResult::permissionDenied, std::nullopt, 0, false},
        StartCase{"PermissionPermanent",
                  [](CamFixture& f) {
                      connected(f);
                      static_cast<StartTable&>(f).asks().status = PermissionStatus::permanentlyDenied;
                  },
                  true, 0, false, CamOpenResult::permissionPermanent, std::nullopt, 0, false},
        StartCase{"NoCamera",
                  [](CamFixture& f) {
                      connected(f);
                      // An empty list that was read without trouble means no camera, so nothing is
                      // captured.
                      static_cast<StartTable&>(f).deviceList().setDevices({});
                  },
                  true, 0, false, CamOpenResult::noCamera, std::nullopt, 0, false},
        StartCase{"ListingFailsGoesOn",
                  [](CamFixture& f) {
                      connected(f);
                      // A listing that fails is no proof that a camera is missing, so the start
                      // goes on and captures.
                      static_cast<StartTable&>(f).deviceList().setFailing(true);
                  },
                  true, 0, false, CamOpenResult::ok, std::nullopt, 1, true},
        StartCase{"CaptureFailsThenRetries",
                  [](CamFixture& f) {
                      connected(f);
                      // Capture 1 fails, the 400 ms pass, capture 2 works: two attempts, ok, and
                      // the text of capture 1 left in lastError.
                      static_cast<StartTable&>(f).mine()->failCameraCaptures(1);
                  },
                  true, 0, false, CamOpenResult::ok, QStringLiteral("capture: camera: capture 1 failed"), 2, true},
        StartCase{"TwoCaptureFailures",
                  [](CamFixture& f) {
                      connected(f);
                      // Both attempts fail and no third follows; the error text is now that of
                      // capture 2.
                      static_cast<StartTable&>(f).mine()->failCameraCaptures(2);
                  },
                  true, 0, false, CamOpenResult::failed, QStringLiteral("capture: camera: capture 2 failed"), 2,
                  false},
        StartCase{"PublishFails",
                  [](CamFixture& f) {
                      connected(f);
                      // A refused publish is not retried, hence one capture where a capture
                      // failure would give two.
                      static_cast<StartTable&>(f).mine()->failNextVideoPublish();
                  },
                  true, 0, false, CamOpenResult::failed, QStringLiteral("publish: camera publish: refused"), 1,
                  false}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

class CameraTest : public CamFixture {};

// A track that was captured but not published must not keep the camera running, so the failed
// start has to stop it.
TEST_F(CameraTest, ACapturedTrackIsStoppedWhenPublishFails)
{
    connectAs("me", "Mona");
    local(*session)->failNextVideoPublish();
    LogCapture logs;
    EXPECT_EQ(start(*session), CamOpenResult::failed);
    const auto tracks = local(*session)->cameraTracks();
    ASSERT_EQ(tracks.size(), 1);
    EXPECT_TRUE(qobject_cast<MemoryTrack*>(tracks.first())->isStopped());
    EXPECT_TRUE(logs.lines().join('\n').contains("[cam] PUBLISH FAILED: camera publish: refused"));
}

TEST_F(CameraTest, TheSecondCaptureComesOnlyAfter400Ms)
{
    connectAs("me", "Mona");
    local(*session)->failCameraCaptures(1);
    LogCapture logs;
    std::optional<CamOpenResult> result;
    auto run = [](CameraBroadcast& c, std::optional<CamOpenResult>& out) -> QCoro::Task<> {
        out = co_await c.start(true, 0, false, CamAccessMode::open);
    };
    auto task = run(session->camera(), result);
    // The fake clock stands still until fireDelay, so the start stays between its two captures for
    // as long as the checks need.
    ASSERT_TRUE(waitUntil([&] { return scheduler.hasPending(400ms); }));
    EXPECT_EQ(local(*session)->cameraCaptures(), 1);
    EXPECT_FALSE(result.has_value());
    // A second start meanwhile waits for this one: no second capture of its own.
    std::optional<CamOpenResult> second;
    // The coroutine runs up to its first suspension during the call, so an empty result right
    // after it means that this start is waiting.
    auto other = run(session->camera(), second);
    EXPECT_FALSE(second.has_value());
    // One firing ends both starts: the first makes capture 2, and the waiting one ends with ok
    // too, adding no capture and no started packet.
    ASSERT_TRUE(scheduler.fireDelay(400ms));
    ASSERT_TRUE(waitUntil([&] { return result && second; }));
    EXPECT_EQ(*result, CamOpenResult::ok);
    EXPECT_EQ(*second, CamOpenResult::ok);
    EXPECT_EQ(local(*session)->cameraCaptures(), 2);
    EXPECT_EQ(countSent("me", "started"), 1);
    EXPECT_EQ(logs.lines().filter("[cam] CAPTURE FAILED (attempt 1): camera: capture 1 failed").size(), 1);
    EXPECT_TRUE(logs.lines().filter("CAPTURE FAILED (attempt 2)").isEmpty());
}

TEST_F(CameraTest, CaptureAndPublishUseTheCameraLimits)
{
    connectAs("me", "Mona");
    ASSERT_EQ(start(*session), CamOpenResult::ok);
    auto* track = qobject_cast<MemoryTrack*>(session->camera().myTrack());
    ASSERT_NE(track, nullptr);
    const auto& o = track->captureOptions();
    EXPECT_FALSE(o.deviceId.has_value());
    EXPECT_EQ(o.facing, kv::room::sfu::CameraFacing::user);
    EXPECT_TRUE(o.autoFocus);
    EXPECT_TRUE(o.autoExposure);
    EXPECT_EQ(o.params.width, 640);
    EXPECT_EQ(o.params.height, 360);
    EXPECT_EQ(o.params.maxFramerate, 20);
    EXPECT_EQ(o.params.maxBitrate, 450000);
    EXPECT_EQ(o.maxFrameRate, 20);
    // The 450000 of the capture and the 400000 of the publish are separate limits, one on the
    // track, the other in the publish options.
    EXPECT_EQ(local(*session)->videoOptions().maxBitrate, 400000);
    EXPECT_EQ(local(*session)->videoOptions().maxFramerate, 20);

    // Live already: ok at once, nothing sent, the mode kept.
    EXPECT_EQ(start(*session, true, 0, false, CamAccessMode::request), CamOpenResult::ok);
    EXPECT_EQ(countSent("me", "started"), 1);
    EXPECT_EQ(session->camera().myMode(), CamAccessMode::open);

    // Flip and device switch restart the live capture.
    await(session->camera().flipCamera());
    // track was taken before the flip, so the new facing read through it shows that the same track
    // object was restarted, not replaced.
    EXPECT_EQ(track->captureOptions().facing, kv::room::sfu::CameraFacing::environment);
    await(session->camera().selectDevice("cam0"));
    EXPECT_EQ(track->captureOptions().deviceId, std::optional<QString>("cam0"));
}

// With no live track a flip has no effect, but a chosen device is remembered and used by the next
// start.
TEST_F(CameraTest, FlipAndDeviceWhileNotBroadcasting)
{
    connectAs("me", "Mona");
    await(session->camera().flipCamera());
    EXPECT_EQ(session->camera().facing(), kv::room::sfu::CameraFacing::user);
    await(session->camera().selectDevice("cam0"));
    EXPECT_EQ(session->camera().deviceId(), std::optional<QString>("cam0"));
    ASSERT_EQ(start(*session), CamOpenResult::ok);
    EXPECT_EQ(qobject_cast<MemoryTrack*>(session->camera().myTrack())->captureOptions().deviceId,
              std::optional<QString>("cam0"));
}

TEST_F(CameraTest, ListCamerasGivesTheVideoInputsOrNothing)
{
    connectAs("me", "Mona");
    auto list = await(session->camera().listCameras());
    // The fixture also has a speaker; a size of 1 shows that it is filtered out.
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list.first().deviceId, "cam0");
    devices.setFailing(true);
    LogCapture logs;
    EXPECT_TRUE(await(session->camera().listCameras()).isEmpty());
    EXPECT_FALSE(logs.lines().filter("[cam] فشل تعداد الكاميرات: ").isEmpty());
    // Listing works again, so the empty list that follows must come from the denied permission.
    devices.setFailing(false);
    permissions.status = PermissionStatus::denied;
    EXPECT_TRUE(await(session->camera().listCameras()).isEmpty());
}

// ---------------------------------------------------------------- the cam messages, both sides

TEST_F(CameraTest, RequestDenyApproveKickFromBothSides)
{
    connectAs("a", "Amal");
    auto& b = otherSession("b", "Badr");
    ASSERT_EQ(start(*session, true, 0, false, CamAccessMode::request), CamOpenResult::ok);
    // B learns of the camera from A's started packet, so B's view needs a wait.
    ASSERT_TRUE(waitUntil([&] { return b.camera().isBroadcasting("a"); }));
    ASSERT_EQ(b.camera().broadcastersView().size(), 1);
    EXPECT_EQ(b.camera().broadcastersView().first().second.mode, CamAccessMode::request);

    // Two requests, one entry.
    await(b.camera().requestWatch("a"));
    await(b.camera().requestWatch("a"));
    EXPECT_EQ(b.camera().requestStateOf("a"), std::optional<WatchReqState>(WatchReqState::pending));
    // Both packets must be out before the size is checked; otherwise a single entry might just
    // mean that the second request is still to come. The settle after it lets A handle that second
    // one.
    ASSERT_TRUE(waitUntil([&] { return countSent("b", "watch_req") == 2 && !session->camera().pendingRequestsCopy().isEmpty(); }));
    settle();
    ASSERT_EQ(session->camera().pendingRequestsCopy().size(), 1);
    EXPECT_EQ(session->camera().pendingRequestsCopy().first().uid, "b");
    EXPECT_EQ(session->camera().pendingRequestsCopy().first().name, "Badr");

    // Denied; an approval after the denial changes nothing.
    await(session->camera().denyWatch("b"));
    ASSERT_TRUE(waitUntil([&] { return b.camWatchDenied(); }));
    EXPECT_EQ(b.camera().requestStateOf("a"), std::optional<WatchReqState>(WatchReqState::denied));
    // B's request is no longer pending, so this approval must not make B watch or send view_join.
    await(session->camera().approveWatch("b"));
    settle();
    EXPECT_FALSE(b.camera().isWatching("a"));
    EXPECT_EQ(countSent("b", "view_join"), 0);

    // Asked again and approved: watching, and a viewer on A's side.
    b.clearCamWatchDenied();
    // A denial does not bar B from asking again; the new request makes a new entry on A's side.
    await(b.camera().requestWatch("a"));
    ASSERT_TRUE(waitUntil([&] { return session->camera().pendingRequestsCopy().size() == 1; }));
    await(session->camera().approveWatch("b"));
    // The count comes from a round trip: A approves, B starts watching and answers with view_join,
    // and A adds B. So B's state can be checked below without another wait.
    ASSERT_TRUE(waitUntil([&] { return session->camera().viewerCount() == 1; }));
    EXPECT_TRUE(b.camera().isWatching("a"));
    EXPECT_FALSE(b.camera().requestStateOf("a").has_value());
    ASSERT_TRUE(waitUntil([&] { return countSent("a", "viewers") == 1; }));
    const auto viewers = std::find_if(sent.begin(), sent.end(), [](const Sent& s) {
        return s.message.value("sub") == QJsonValue("viewers");
    });
    EXPECT_EQ(viewers->message.value("count").toInt(), 1);
    EXPECT_EQ(viewers->message.value("names").toArray().first().toString(), "Badr");

    // Kicked: B stops watching and is told by whom.
    await(session->camera().kickViewer("b"));
    // A's own list is changed by kickViewer itself, while B has to receive the kick first.
    ASSERT_TRUE(waitUntil([&] { return b.camKickedBy().has_value(); }));
    EXPECT_EQ(*b.camKickedBy(), "Amal");
    EXPECT_FALSE(b.camera().isWatching("a"));
    EXPECT_EQ(session->camera().viewerCount(), 0);
}

// A kick while the request is still pending clears it on both sides, yet B had no view to lose and
// so is not told of a removal.
TEST_F(CameraTest, AKickOfAPendingRequestIsNoRemoval)
{
    connectAs("a", "Amal");
    auto& b = otherSession("b", "Badr");
    ASSERT_EQ(start(*session, true, 0, false, CamAccessMode::request), CamOpenResult::ok);
    ASSERT_TRUE(waitUntil([&] { return b.camera().isBroadcasting("a"); }));
    await(b.camera().requestWatch("a"));
    ASSERT_TRUE(waitUntil([&] { return session->camera().pendingRequestsCopy().size() == 1; }));
    await(session->camera().kickViewer("b"));
    ASSERT_TRUE(waitUntil([&] { return !b.camera().requestStateOf("a").has_value(); }));
    EXPECT_FALSE(b.camKickedBy().has_value());
    EXPECT_TRUE(session->camera().pendingRequestsCopy().isEmpty());
}

// C is a plain member whom B has asked nothing. Its answers must not set the denial flag or make B
// watch, since B holds no pending request for C.
TEST_F(CameraTest, ADenialIAskedForNobodyIsIgnored)
{
    connectAs("b", "Badr");
    auto& c = member("c", "Ceren");
    camFrom(c, "watch_deny", {"b"});
    camFrom(c, "watch_approve", {"b"});
    settle();
    EXPECT_FALSE(session->camWatchDenied());
    EXPECT_FALSE(session->camera().requestStateOf("c").has_value());
    EXPECT_FALSE(session->camera().isWatching("c"));
}

TEST_F(CameraTest, MessagesFromMyselfOrTheServerChangeNothing)
{
    connectAs("me", "Mona");
    int changes = 0;
    QObject::connect(&session->camera(), &CameraBroadcast::changed, [&] { ++changes; });
    // Four messages to drop: one with my own id, one from the server that claims sender x, one
    // with an unknown sub, and one without a senderId.
    session->camera().onCamMessage({{"type", "cam"}, {"sub", "started"}, {"senderId", "me"}, {"mode", "open"}});
    serverSend({{"type", "cam"}, {"sub", "started"}, {"senderId", "x"}});
    session->camera().onCamMessage({{"type", "cam"}, {"sub", "bogus"}, {"senderId", "x"}});
    session->camera().onCamMessage({{"type", "cam"}, {"sub", "started"}});
    settle();
    EXPECT_TRUE(session->camera().broadcastersView().isEmpty());
    EXPECT_EQ(changes, 0);
}

struct ModeCase {
    QJsonValue mode;
    CamAccessMode expected;
};
class StartedMode : public CamFixture, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(StartedMode, OnlyTheTextRequestMeansRequest)
{
    connectAs("me", "Mona");
    QJsonObject m{{"type", "cam"}, {"sub", "started"}, {"senderId", "x"}};
    // The Undefined case stands for a message without a mode key at all.
    if (!GetParam().mode.isUndefined())
        m.insert("mode", GetParam().mode);
    session->camera().onCamMessage(m);
    ASSERT_EQ(session->camera().broadcastersView().size(), 1);
    EXPECT_EQ(session->camera().broadcastersView().first().second.mode, GetParam().expected);
}

// Open is the fallback: the match is case-sensitive, and 3 or a missing key also ends as open.
INSTANTIATE_TEST_SUITE_P(Modes, StartedMode,
                         ::testing::Values(ModeCase{QJsonValue("request"), CamAccessMode::request},
                                           ModeCase{QJsonValue("REQUEST"), CamAccessMode::open},
                                           ModeCase{QJsonValue(3), CamAccessMode::open},
                                           ModeCase{QJsonValue(QJsonValue::Undefined), CamAccessMode::open},
                                           ModeCase{QJsonValue("open"), CamAccessMode::open}));

TEST_F(CameraTest, AMemberWhoCameLaterDoesNotKnowMyCamera)
{
    connectAs("a", "Amal");
    ASSERT_EQ(start(*session), CamOpenResult::ok);
    auto& c = otherSession("c", "Ceren");
    // A's started packet went out before C joined and is not repeated for newcomers, so C does not
    // hear of the camera.
    settle();
    EXPECT_FALSE(c.camera().isBroadcasting("a"));
}

TEST_F(CameraTest, RequestsAndViewJoinsWhileNotBroadcastingAreDropped)
{
    connectAs("a", "Amal");
    auto& c = member("c", "Ceren");
    camFrom(c, "watch_req", {"a"});
    camFrom(c, "view_join", {"a"});
    settle();
    EXPECT_TRUE(session->camera().pendingRequestsCopy().isEmpty());
    EXPECT_EQ(session->camera().viewerCount(), 0);
}

TEST_F(CameraTest, InRequestModeOnlyApprovedMembersJoinMyViewers)
{
    connectAs("a", "Amal");
    // Plain members send view_join whenever the test says, approved or not.
    auto& b = member("b", "Badr");
    auto& c = member("c", "Ceren");
    ASSERT_EQ(start(*session, true, 0, false, CamAccessMode::request), CamOpenResult::ok);
    // Never asked, never approved: dropped.
    camFrom(c, "view_join", {"a"});
    settle();
    EXPECT_EQ(session->camera().viewerCount(), 0);

    camFrom(b, "watch_req", {"a"});
    ASSERT_TRUE(waitUntil([&] { return session->camera().pendingRequestsCopy().size() == 1; }));
    await(session->camera().approveWatch("b"));
    camFrom(b, "view_join", {"a"});
    ASSERT_TRUE(waitUntil([&] { return session->camera().viewerCount() == 1; }));

    // A kick takes the approval back: joining again is dropped.
    await(session->camera().kickViewer("b"));
    EXPECT_EQ(session->camera().viewerCount(), 0);
    camFrom(b, "view_join", {"a"});
    settle();
    EXPECT_EQ(session->camera().viewerCount(), 0);

    // Open mode lets anyone in.
    await(session->camera().stopBroadcast());
    // The stop before this is needed: a start on a live camera returns ok and keeps its old mode,
    // here request.
    ASSERT_EQ(start(*session), CamOpenResult::ok);
    camFrom(c, "view_join", {"a"});
    ASSERT_TRUE(waitUntil([&] { return session->camera().viewerCount() == 1; }));
}

TEST_F(CameraTest, OnlyAWatchedCameraIsReceivedAndAStopEndsIt)
{
    connectAs("a", "Amal");
    auto& b = otherSession("b", "Badr");
    auto& c = otherSession("c", "Ceren");
    ASSERT_EQ(start(*session), CamOpenResult::ok);
    ASSERT_TRUE(waitUntil([&] { return b.camera().isBroadcasting("a") && c.camera().isBroadcasting("a"); }));
    auto cameraOf = [](RoomSessionController& s) -> kv::room::sfu::Publication* {
        auto* p = s.room()->remoteParticipant("a");
        return p ? p->publication(kv::room::sfu::TrackSource::camera) : nullptr;
    };
    ASSERT_NE(cameraOf(b), nullptr);
    EXPECT_FALSE(cameraOf(b)->isSubscribed());
    EXPECT_FALSE(cameraOf(c)->isSubscribed());

    // In open mode the request alone leads to watching; the test approves nothing.
    await(b.camera().requestWatch("a"));
    ASSERT_TRUE(waitUntil([&] { return cameraOf(b)->isSubscribed(); }));
    ASSERT_TRUE(waitUntil([&] { return session->camera().viewerCount() == 1; }));
    settle();
    EXPECT_FALSE(cameraOf(c)->isSubscribed());

    // Stopped: one "stopped" to everyone, no kick; B drops the camera.
    await(session->camera().stopBroadcast());
    EXPECT_EQ(countSent("a", "stopped"), 1);
    EXPECT_EQ(countSent("a", "kick"), 0);
    ASSERT_TRUE(waitUntil([&] { return !b.camera().isBroadcasting("a") && !b.camera().isWatching("a"); }));
    EXPECT_FALSE(session->camera().isBroadcasting("a"));
    EXPECT_EQ(session->camera().viewerCount(), 0);
    ASSERT_TRUE(waitUntil([&] { return cameraOf(b) == nullptr; }));
}

TEST_F(CameraTest, AViewerWhoLeavesIsTakenOutAndTheCountSent)
{
    connectAs("a", "Amal");
    auto& b = member("b", "Badr");
    ASSERT_EQ(start(*session), CamOpenResult::ok);
    camFrom(b, "view_join", {"a"});
    ASSERT_TRUE(waitUntil([&] { return session->camera().viewerCount() == 1; }));
    // B's joining may already have sent a count, so the leave is measured against this number.
    const int before = countSent("a", "viewers");
    await(b.disconnect());
    ASSERT_TRUE(waitUntil([&] { return session->camera().viewerCount() == 0; }));
    EXPECT_TRUE(waitUntil([&] { return countSent("a", "viewers") == before + 1; }));
}

TEST_F(CameraTest, AModeratorBlockStopsMyCamera)
{
    connectAs("a", "Amal");
    ASSERT_EQ(start(*session), CamOpenResult::ok);
    // The block comes as a packet from the server, so the stop needs a wait; the others are told
    // with one stopped packet, as after a stop of my own.
    serverSend({{"type", "moderation"}, {"action", "block"}, {"targetUid", "a"}, {"feature", "cam"}, {"byName", "Mod"}});
    ASSERT_TRUE(waitUntil([&] { return session->camera().myTrack() == nullptr; }));
    EXPECT_TRUE(session->camBlocked());
    EXPECT_EQ(countSent("a", "stopped"), 1);
}

TEST_F(CameraTest, DisposeStopsTheCameraWithoutAWord)
{
    connectAs("a", "Amal");
    ASSERT_EQ(start(*session), CamOpenResult::ok);
    // A QPointer turns null when its object is deleted, so the check below accepts a deleted track
    // as well as a stopped one.
    QPointer<MemoryTrack> track = qobject_cast<MemoryTrack*>(session->camera().myTrack());
    session->dispose();
    session.reset();
    flush();
    EXPECT_TRUE(!track || track->isStopped());
    EXPECT_EQ(countSent("a", "stopped"), 0);
}

TEST_F(CameraTest, DisposeDuringAStartLeavesNoCameraOn)
{
    connectAs("a", "Amal");
    local(*session)->failCameraCaptures(1);
    std::optional<CamOpenResult> result;
    auto run = [](CameraBroadcast& c, std::optional<CamOpenResult>& out) -> QCoro::Task<> {
        out = co_await c.start(true, 0, false, CamAccessMode::open);
    };
    auto task = run(session->camera(), result);
    ASSERT_TRUE(waitUntil([&] { return scheduler.hasPending(400ms); }));
    // Just the camera is disposed of, so the session and its room can still be asked for the
    // capture count.
    session->camera().dispose();
    // Whether a timer fired is not checked, since dispose may have dropped it. Either way the
    // start has to end with failed and without capture 2.
    scheduler.fireDelay(400ms);
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, CamOpenResult::failed);
    EXPECT_EQ(local(*session)->cameraCaptures(), 1);
}

}  // namespace
