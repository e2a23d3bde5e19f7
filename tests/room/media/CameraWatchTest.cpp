// The camera agreement end to end: three members of one stand-in room, each with its own
// CameraBroadcast over a NetRoom and the room's data channel, on a private Janus. A broadcasts
// in request mode; only the member A approves receives A's camera.
#include "JanusTest.h"

#include "SfuTokens.h"
#include "StandIn.h"
#include "core/async/QtScheduler.h"
#include "core/host/PermissionService.h"
#include "room/CameraBroadcast.h"
#include "room/ClassifyRoomMessage.h"
#include "room/PublishRoomData.h"
#include "room/RoomDataMessage.h"
#include "room/sfu/LocalParticipant.h"
#include "room/sfu/Publication.h"
#include "room/sfu/RemoteParticipant.h"
#include "room/sfu/Track.h"
#include "room/sfu/media/MediaSession.h"
#include "room/sfu/media/VideoView.h"
#include "room/sfu/net/NetRoom.h"
#include "support/TestWait.h"

#include <QCoreApplication>
#include <QPointer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace kv::room;
using namespace kv::room::sfu;
using kv::test::await;
using kv::test::waitUntil;

namespace {

// Generous: on a busy machine a media join and its first frame can take many seconds.
constexpr auto kLimit = std::chrono::seconds(30);
const QString kRoom = QStringLiteral("room-cam-watch");

// One member of the room with everything it has received. The camera is declared after the room
// and so is destroyed before it, which matters because the camera's callbacks hold a raw pointer
// to the room.
struct Watcher {
    QString identity;
    std::unique_ptr<NetRoom> room;
    std::unique_ptr<CameraBroadcast> camera;
    // Counts the frames of every subscribed video track without looking at the sender. In this
    // test only A starts a camera, so the count stands for A's frames.
    int frames = 0;
    QSize frameSize;
    media::VideoView view;
};

class CameraWatchTest : public kv::test::JanusTest {
protected:
    void SetUp() override
    {
        JanusTest::SetUp();
        // A skip or failure in the base only returns from the base's SetUp, so it is checked again
        // here; without the check janus() would dereference a null pointer.
        if (!ready())
            return;
        m_standIn = std::make_unique<kv::standin::StandIn>();
        ASSERT_TRUE(m_standIn->listen(0));
        // Must come before the first join, which asserts that the room got a media session.
        m_standIn->setMediaServer(janus().url());
    }

    void TearDown() override
    {
        // The sessions are noted before the disconnect so that their destruction can be followed
        // afterwards. A QPointer turns null when its object dies. After a skipped SetUp there are
        // no rooms, the list stays empty and the wait below holds at once.
        QList<QPointer<media::MediaSession>> sessions;
        for (Watcher* m : {&m_c, &m_b, &m_a}) {
            if (m->camera)
                m->camera->dispose();
            if (m->room)
                sessions.append(m->room->mediaSession());
            if (m->room && m->room->connectionState() == ConnectionState::connected)
                await(m->room->disconnect(), kLimit);
        }
        EXPECT_TRUE(waitUntil(
            [&] {
                // Objects given to deleteLater can stay alive while only a nested event loop runs,
                // so pending deletions are delivered by hand on each poll.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return std::all_of(sessions.cbegin(), sessions.cend(), [](const auto& s) { return s.isNull(); });
            },
            kLimit));
        for (Watcher* m : {&m_c, &m_b, &m_a}) {
            m->camera.reset();
            m->room.reset();
        }
        m_standIn.reset();
    }

    // Builds one member and returns once it is connected. All handlers are attached before
    // connect, so publications and messages that arrive during the join are not missed. The
    // Watcher must outlive its room, since the handlers capture it by reference.
    void join(Watcher& m, const QString& identity)
    {
        m.identity = identity;
        // As the room session sets it up: a camera is received only while it is watched.
        RoomOptions options;
        options.autoSubscribeCameras = false;
        m.room = std::make_unique<NetRoom>(options);
        media::MediaSetup setup;
        setup.microphone = media::CaptureSource::test();
        setup.camera = media::CaptureSource::test();
        setup.playout = media::PlayoutSink::silent();
        m.room->setMediaSetup(setup);
        NetRoom* room = m.room.get();
        QObject::connect(room, &Room::trackSubscribed, [&m](Track* track, Publication*, RemoteParticipant*) {
            if (track->kind() != TrackKind::video)
                return;
            m.view.setTrack(track);
            QObject::connect(track, &Track::videoFrame, [&m](const QImage& frame) {
                ++m.frames;
                m.frameSize = frame.size();
            });
        });
        // The services are filled by position, so their order matters. The function that returns
        // its id unchanged makes user ids equal to room identities, which is why the test can look
        // for plain "B" and "C" in requests and viewer lists.
        CameraBroadcast::Services services{
            [room]() -> Room* { return room; },
            [room](QJsonObject message, QStringList to) -> QCoro::Task<> {
                // The captured room belongs to the lambda object and not to the coroutine frame,
                // so it is read only before the first suspension. The message and the recipients
                // are by-value parameters and live in the frame.
                QPointer<LocalParticipant> local(room->localParticipant());
                if (!local)
                    co_return;
                QByteArray bytes = RoomDataMessage{message}.encode();
                // An empty recipient list leaves this unset; an empty list is never passed on.
                std::optional<QStringList> destinations;
                if (!to.isEmpty())
                    destinations = to;
                co_await publishRoomData(*local, std::move(bytes), true, std::move(destinations));
            },
            [](const QString& id) { return id; },
            {},
            {},
            m_scheduler,
            m_permissions,
            nullptr,
        };
        m.camera = std::make_unique<CameraBroadcast>(std::move(services));
        CameraBroadcast* camera = m.camera.get();
        QObject::connect(room, &Room::dataReceived, [camera](const QByteArray& data, RemoteParticipant* sender) {
            const RoomDataMessage message = RoomDataMessage::decode(data);
            // A message without a sender is classified as coming from the server and has no
            // identity. Only camera messages reach the broadcast.
            std::optional<QString> from;
            if (sender)
                from = sender->identity();
            const IncomingMessage in = classifyRoomMessage(message.object, sender == nullptr, {}, from);
            if (in.kind == IncomingKind::camera)
                camera->onCamMessage(in.map);
        });
        // Cameras are not subscribed automatically, so when a publication appears the broadcast
        // has to compare it with what is being watched.
        QObject::connect(room, &Room::trackPublished, [camera](Publication*, RemoteParticipant*) {
            camera->syncSubscriptions();
        });
        await(room->connect(m_standIn->sfuUrl(), token(identity)), kLimit);
        ASSERT_NE(room->mediaSession(), nullptr) << "the join named no media server";
    }

    QString token(const QString& identity) const
    {
        return m_standIn->sfuTokens().issue(kv::standin::SfuGrant{identity, identity, kRoom, {}});
    }

    // The member's view of A's camera publication, when it has one.
    Publication* cameraOfA(Watcher& m) const
    {
        // Looked up afresh on each call, because the result is null until this member knows A and
        // A has published a camera.
        RemoteParticipant* a = m.room->remoteParticipant(QStringLiteral("A"));
        return a ? a->publication(TrackSource::camera) : nullptr;
    }

    std::unique_ptr<kv::standin::StandIn> m_standIn;
    // One scheduler and one permission service serve all three members. They are declared before
    // the watchers and so are destroyed after them.
    kv::core::QtScheduler m_scheduler;
    kv::core::PermissionService m_permissions;
    Watcher m_a;
    Watcher m_b;
    Watcher m_c;
};

TEST_F(CameraWatchTest, OnlyTheApprovedViewerReceivesTheCameraInRequestMode)
{
    join(m_a, QStringLiteral("A"));
    join(m_b, QStringLiteral("B"));
    join(m_c, QStringLiteral("C"));
    // C joined last, so once B sees C the join has spread beyond C itself, and A starts with
    // everyone present.
    ASSERT_TRUE(waitUntil([&] { return m_b.room->remoteParticipant(QStringLiteral("C")) != nullptr; }, kLimit));

    const CamOpenResult started = await(m_a.camera->start(true, 0, false, CamAccessMode::request), kLimit);
    ASSERT_EQ(started, CamOpenResult::ok) << m_a.camera->lastError().value_or(QString()).toStdString();
    ASSERT_TRUE(waitUntil([&] { return m_b.camera->isBroadcasting(QStringLiteral("A")); }, kLimit));
    ASSERT_TRUE(waitUntil([&] { return m_c.camera->isBroadcasting(QStringLiteral("A")); }, kLimit));
    // Knowing that A broadcasts and having its publication are separate conditions. This wait also
    // guarantees that the pointers dereferenced next are not null.
    ASSERT_TRUE(waitUntil([&] { return cameraOfA(m_b) && cameraOfA(m_c); }, kLimit));
    // Announced, but nobody takes a request-mode camera before it is approved.
    EXPECT_FALSE(cameraOfA(m_b)->isSubscribed());
    EXPECT_FALSE(cameraOfA(m_c)->isSubscribed());

    await(m_b.camera->requestWatch(QStringLiteral("A")), kLimit);
    await(m_c.camera->requestWatch(QStringLiteral("A")), kLimit);
    EXPECT_EQ(m_b.camera->requestStateOf(QStringLiteral("A")), WatchReqState::pending);
    // Takes a new copy of A's pending requests on each call, so it can be polled while requests
    // are still arriving.
    const auto asked = [&](const QString& who) {
        const QList<WatchRequest> pending = m_a.camera->pendingRequestsCopy();
        return std::any_of(pending.cbegin(), pending.cend(), [&](const WatchRequest& r) { return r.uid == who; });
    };
    ASSERT_TRUE(waitUntil([&] { return asked(QStringLiteral("B")) && asked(QStringLiteral("C")); }, kLimit));

    await(m_a.camera->approveWatch(QStringLiteral("B")), kLimit);
    ASSERT_TRUE(waitUntil([&] { return m_b.camera->isWatching(QStringLiteral("A")); }, kLimit));
    // Twenty frames show a running stream; a single frame could arrive and then stall.
    ASSERT_TRUE(waitUntil([&] { return m_b.frames >= 20; }, kLimit)) << m_b.frames << " frames of A's camera at B";
    EXPECT_EQ(m_b.frameSize, QSize(640, 360));
    EXPECT_EQ(m_b.view.frame().size(), QSize(640, 360));
    // The whole list is compared, so it also fails if C is counted as a viewer.
    ASSERT_TRUE(waitUntil([&] { return m_a.camera->viewerList() == QStringList{QStringLiteral("B")}; }, kLimit));

    // C was never approved: still asking, not watching, and no frame of A reached it.
    EXPECT_TRUE(asked(QStringLiteral("C")));
    EXPECT_FALSE(m_c.camera->isWatching(QStringLiteral("A")));
    EXPECT_EQ(m_c.camera->requestStateOf(QStringLiteral("A")), WatchReqState::pending);
    ASSERT_NE(cameraOfA(m_c), nullptr);
    EXPECT_FALSE(cameraOfA(m_c)->isSubscribed());
    // Read only after B has received twenty frames, so a stream wrongly sent to C had time to show
    // up.
    EXPECT_EQ(m_c.frames, 0);
    EXPECT_TRUE(m_c.view.frame().isNull());
}

}  // namespace
