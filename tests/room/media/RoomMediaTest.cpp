// Two members of one stand-in room, each a NetRoom, with the stand-in's signal server making
// the room's media room on a private Janus inside the test's network namespace: what one
// member's microphone and camera send, the other hears and sees.
#include "JanusTest.h"

#include "JanusRooms.h"
#include "SfuTokens.h"
#include "SignalServer.h"
#include "StandIn.h"
#include "room/sfu/LocalParticipant.h"
#include "room/sfu/Publication.h"
#include "room/sfu/RemoteParticipant.h"
#include "room/sfu/Track.h"
#include "room/sfu/media/JanusClient.h"
#include "room/sfu/media/MediaSession.h"
#include "room/sfu/media/VideoView.h"
#include "room/sfu/net/NetPublication.h"
#include "room/sfu/net/NetRoom.h"
#include "support/TestWait.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QUrlQuery>
#include <QWebSocket>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace kv::room::sfu;
using kv::test::await;
using kv::test::waitUntil;

namespace {

// Generous: on a busy machine a media join and its first sound can take many seconds.
constexpr auto kLimit = std::chrono::seconds(30);
constexpr auto kFramesLimit = std::chrono::seconds(30);
// Levels are in dB with a gap between the two limits: -20 counts as heard, -70 as silent, and -45
// as neither, so a level on its way up or down settles no check.
constexpr double kHeard = -30.0;
constexpr double kSilent = -60.0;
// The tokens, the lookup of the media room and the dropped connections all use this one name and
// have to agree on it.
const QString kRoom = QStringLiteral("room-media");

AudioCaptureOptions testCapture()
{
    // No playout on these machines: nothing to cancel, and the gain control would ride the tone.
    AudioCaptureOptions o;
    o.echoCancellation = false;
    o.autoGainControl = false;
    o.noiseSuppression = false;
    return o;
}

// One member: its room and what it saw of the other's voice and camera.
struct Member {
    // The handlers made in join() write to the fields of this struct through a reference, so
    // TearDown() resets the room while the other fields are still alive.
    std::unique_ptr<NetRoom> room;
    // The last level reported for a received voice, before the volume is applied. The start value
    // of -200 lies below kSilent, so a check for silence says something only after the voice has
    // been heard.
    double decoded = -200.0;
    // The level after the volume: at volume 0 it falls while decoded stays up.
    double output = -200.0;
    // Runs on across tracks and is not reset, so tests compare it with an earlier reading.
    int frames = 0;
    QSize frameSize;
    // Pointers that this struct does not own. The unsubscribe handler takes each one out again.
    QList<Track*> subscribed;
    int unsubscribed = 0;
    int muted = 0;
    media::VideoView view;
};

class RoomMediaTest : public kv::test::JanusTest {
protected:
    void SetUp() override
    {
        JanusTest::SetUp();
        // TearDown() runs after this early return too, and so has to cope with null rooms and a
        // null m_standIn.
        if (!ready())
            return;
        m_standIn = std::make_unique<kv::standin::StandIn>();
        ASSERT_TRUE(m_standIn->listen(0));
        // Needed before the first join, because a member learns the address of the media server
        // from the reply to its join.
        m_standIn->setMediaServer(janus().url());
    }

    void TearDown() override
    {
        // Taken before disconnect(), while each room can still name its session. A QPointer turns
        // null when its object is deleted, which is what the wait below looks for, and a room
        // without a session adds a null that counts as gone at once.
        QList<QPointer<media::MediaSession>> sessions;
        for (Member* m : {&m_b, &m_a}) {
            if (m->room)
                sessions.append(m->room->mediaSession());
            if (m->room && m->room->connectionState() == ConnectionState::connected)
                await(m->room->disconnect(), kLimit);
        }
        // Their media sessions say goodbye to Janus and go before the test ends.
        // A plain processEvents leaves the deleteLater of its own level alone: run those here.
        EXPECT_TRUE(waitUntil(
            [&] {
                // Run inside the predicate, so that a deletion scheduled between two polls is
                // carried out at the next one.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return std::all_of(sessions.cbegin(), sessions.cend(), [](const auto& s) { return s.isNull(); });
            },
            kLimit));
        m_a.room.reset();
        m_b.room.reset();
        m_standIn.reset();
    }

    QString token(const QString& identity) const
    {
        // The identity fills the first two fields of the grant, and the room is fixed, so all
        // members with a token from here meet in kRoom.
        return m_standIn->sfuTokens().issue(kv::standin::SfuGrant{identity, identity, kRoom, {}});
    }

    // Connects a member in a fixed order: the media setup first, so that the session starts with
    // test sources and a silent playout, then the room's signals, then the connection, and last
    // the level handler, which needs the session that the connection creates.
    void join(Member& m, const QString& identity)
    {
        m.room = std::make_unique<NetRoom>();
        media::MediaSetup setup;
        setup.microphone = media::CaptureSource::test();
        setup.camera = media::CaptureSource::test();
        setup.playout = media::PlayoutSink::silent();
        m.room->setMediaSetup(setup);
        NetRoom* room = m.room.get();
        // Connected before connect(), so that tracks already in the room when this member joins
        // are counted as well.
        QObject::connect(room, &Room::trackSubscribed, [&m](Track* track, Publication*, RemoteParticipant*) {
            m.subscribed.append(track);
            // Only video needs a handler on the track itself. Voices are measured through the
            // session's feedLevel below.
            if (track->kind() == TrackKind::video) {
                m.view.setTrack(track);
                QObject::connect(track, &Track::videoFrame, [&m](const QImage& frame) {
                    ++m.frames;
                    m.frameSize = frame.size();
                });
            }
        });
        QObject::connect(room, &Room::trackUnsubscribed, [&m](Track* track, Publication*, RemoteParticipant*) {
            ++m.unsubscribed;
            // Without this, subscribedOf() could hand out a track that has ended.
            m.subscribed.removeAll(track);
        });
        QObject::connect(room, &Room::trackMuted, [&m](Participant*, Publication*) { ++m.muted; });
        await(room->connect(m_standIn->sfuUrl(), token(identity)), kLimit);
        ASSERT_NE(room->mediaSession(), nullptr) << "the join named no media server";
        // Every voice this member receives (only the other one sends in these tests).
        QObject::connect(room->mediaSession(), &media::MediaSession::feedLevel,
                         [&m](qint64, double decoded, double output) {
                             m.decoded = decoded;
                             m.output = output;
                         });
    }

    Track* subscribedOf(Member& m, TrackKind kind) const
    {
        // Goes in order of subscription and gives the first match, or null when the member has no
        // track of that kind.
        for (Track* t : m.subscribed)
            if (t->kind() == kind)
                return t;
        return nullptr;
    }

    bool speakersName(const Member& m, const QString& identity) const
    {
        // Asks the member's own room, so the answer is what this member was told and not what the
        // other one sends.
        for (Participant* p : m.room->activeSpeakers())
            if (p->identity() == identity)
                return true;
        return false;
    }

    // A speaks, B hears.
    void startTone()
    {
        // Both join before the microphone goes on, so B learns of it by a notice and not from its
        // own join.
        join(m_a, QStringLiteral("A"));
        join(m_b, QStringLiteral("B"));
        await(m_a.room->localParticipant()->setMicrophoneEnabled(true, testCapture()), kLimit);
        // The level starts at -200, so passing -30 takes a real report of A's tone.
        ASSERT_TRUE(waitUntil([&] { return m_b.decoded > kHeard; }, kLimit))
            << "B's level of A stayed at " << m_b.decoded << " dB";
    }

    // Twenty more of the other's camera frames reach this member, however long a busy machine
    // takes (the frame rate is scripts/media-bench's to measure).
    bool moreFramesArrive(Member& m)
    {
        // Counts from the present value: with 7 frames seen so far it waits for 27. Called after a
        // restart or a reconnection, it therefore asks for new frames and is not satisfied by old
        // ones.
        const int start = m.frames;
        return waitUntil([&] { return m.frames >= start + 20; }, kFramesLimit);
    }

    // Stays null when SetUp() returned early.
    std::unique_ptr<kv::standin::StandIn> m_standIn;
    Member m_a;
    Member m_b;
};

TEST_F(RoomMediaTest, ToneIsHeardAndNamesTheSpeakerUntilTheMicrophoneIsMuted)
{
    // The speaker, the mute and the level reach B by separate ways, so each gets its own wait and
    // none of them relies on the order in which they arrive.
    startTone();
    RemoteParticipant* a = m_b.room->remoteParticipant(QStringLiteral("A"));
    ASSERT_NE(a, nullptr);
    Publication* mic = a->publication(TrackSource::microphone);
    ASSERT_NE(mic, nullptr);
    EXPECT_TRUE(mic->isSubscribed());
    EXPECT_TRUE(m_a.room->localParticipant()->isMicrophoneEnabled());
    EXPECT_TRUE(waitUntil([&] { return speakersName(m_b, QStringLiteral("A")); }, kLimit));

    await(m_a.room->localParticipant()->setMicrophoneEnabled(false, testCapture()), kLimit);
    // The level passed -30 in startTone(), so falling below -60 is a real change and not the start
    // value.
    EXPECT_TRUE(waitUntil([&] { return m_b.decoded < kSilent; }, kLimit)) << m_b.decoded;
    EXPECT_TRUE(waitUntil([&] { return !speakersName(m_b, QStringLiteral("A")); }, kLimit));
    // The same publication object is read after the mute: muting has to keep it in place and mark
    // it, not remove it. The count of 1 also rejects a repeated notice.
    EXPECT_TRUE(waitUntil([&] { return m_b.muted == 1 && mic->isMuted(); }, kLimit));
    EXPECT_FALSE(m_a.room->localParticipant()->isMicrophoneEnabled());
}

TEST_F(RoomMediaTest, VolumeZeroSilencesThePlayoutWhileTheVoiceStillArrives)
{
    startTone();
    Track* voice = subscribedOf(m_b, TrackKind::audio);
    ASSERT_NE(voice, nullptr);
    await(voice->setVolume(0.0), kLimit);
    // Both halves sit in one predicate so that they hold at the same moment. Decoded at -20 with
    // output at -200 passes; decoded at -80 fails, as the voice itself would have stopped.
    EXPECT_TRUE(waitUntil([&] { return m_b.output < kSilent && m_b.decoded > kHeard; }, kLimit))
        << "decoded " << m_b.decoded << " dB, output " << m_b.output << " dB";
    EXPECT_EQ(voice->volume(), 0.0);
}

TEST_F(RoomMediaTest, UnsubscribedVoiceStopsAndComesBackWhenSubscribedAgain)
{
    startTone();
    Publication* mic = m_b.room->remoteParticipant(QStringLiteral("A"))->publication(TrackSource::microphone);
    ASSERT_NE(mic, nullptr);
    await(mic->setSubscribed(false), kLimit);
    // Checked without a wait: trackUnsubscribed has to be emitted by the time the awaited call
    // completes.
    EXPECT_EQ(m_b.unsubscribed, 1);
    EXPECT_FALSE(mic->isSubscribed());
    // Only feedLevel writes this value, so the session must still report the fall after the feed
    // has stopped, or the old level would stay here.
    EXPECT_TRUE(waitUntil([&] { return m_b.decoded < kSilent; }, kLimit)) << m_b.decoded;

    await(mic->setSubscribed(true), kLimit);
    // A wait and not a plain check, since the subscription may be confirmed only after the call
    // has completed.
    EXPECT_TRUE(waitUntil([&] { return mic->isSubscribed(); }, kLimit));
    // The level was below -60 just before, so this can only be the voice that came back.
    EXPECT_TRUE(waitUntil([&] { return m_b.decoded > kHeard; }, kLimit)) << m_b.decoded;
}

// Whether A's camera is on before B joins (B finds it in the join) or after (B is told).
class RoomCameraTest : public RoomMediaTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RoomCameraTest, CameraReachesTheOtherMembersViewAt640x360)
{
    // With true, A publishes into a room without B, and B finds the camera when it joins. With
    // false, B is there first and gets a notice. Exactly one of the two joins of B runs.
    const bool beforeB = GetParam();
    join(m_a, QStringLiteral("A"));
    if (!beforeB)
        join(m_b, QStringLiteral("B"));
    LocalParticipant* a = m_a.room->localParticipant();
    Track* camera = await(a->createCameraTrack(CameraCaptureOptions{}), kLimit);
    Publication* published = await(a->publishVideoTrack(camera, VideoPublishOptions{}), kLimit);
    ASSERT_NE(published, nullptr);
    // The lookup by source has to give the same object that publishing returned.
    EXPECT_EQ(a->publication(TrackSource::camera), published);
    if (beforeB)
        join(m_b, QStringLiteral("B"));
    ASSERT_TRUE(waitUntil([&] { return m_b.frames > 0; }, kFramesLimit)) << "no frame of A's camera at B";
    EXPECT_TRUE(moreFramesArrive(m_b)) << m_b.frames << " frames";
    // The size is checked on two paths: in the frame signal of the track, and in the view that
    // join() attached to it.
    EXPECT_EQ(m_b.frameSize, QSize(640, 360));
    EXPECT_EQ(m_b.view.frame().size(), QSize(640, 360));
    // The counter is at least 21 here, one from the first wait and twenty more, and the view has
    // to have shown twenty of them.
    EXPECT_GE(m_b.view.framesShown(), 20u);

    // The sid is read before the call, and the published pointer is not used after it.
    await(a->unpublishTrack(published->sid()), kLimit);
    // A's own side has to be up to date at once. B hears of it through the server and gets a wait.
    // A stays in the room, so only its list of video publications empties.
    EXPECT_EQ(a->publication(TrackSource::camera), nullptr);
    EXPECT_TRUE(waitUntil(
        [&] { return m_b.room->remoteParticipant(QStringLiteral("A"))->publications(TrackKind::video).isEmpty(); },
        kLimit));
    // The view of a track that went is empty.
    EXPECT_TRUE(waitUntil([&] { return m_b.view.frame().isNull(); }, kLimit));
}

// Bool() runs the test with false and with true. The lambda gives each run a readable suffix in
// place of a number: true ends in BeforeTheOtherJoined.
INSTANTIATE_TEST_SUITE_P(WhenTurnedOn, RoomCameraTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "BeforeTheOtherJoined" : "AfterTheOtherJoined"; });

TEST_F(RoomMediaTest, CameraRestartedOnAnotherDeviceKeepsItsViewer)
{
    join(m_a, QStringLiteral("A"));
    join(m_b, QStringLiteral("B"));
    LocalParticipant* a = m_a.room->localParticipant();
    Track* camera = await(a->createCameraTrack(CameraCaptureOptions{}), kLimit);
    await(a->publishVideoTrack(camera, VideoPublishOptions{}), kLimit);
    ASSERT_TRUE(waitUntil([&] { return m_b.frames > 0; }, kFramesLimit));

    // A device this machine does not list falls back to the room's own camera source.
    CameraCaptureOptions other;
    other.deviceId = QStringLiteral("videoinput:not-here");
    // The track is restarted in place and not published again, so B has to keep its subscription.
    await(camera->restartCapture(other), kLimit);
    // The count starts after the restart has completed, so the twenty frames are ones that reach B
    // from then on.
    EXPECT_TRUE(moreFramesArrive(m_b)) << m_b.frames << " frames";
    EXPECT_EQ(m_b.frameSize, QSize(640, 360));
}

TEST_F(RoomMediaTest, MemberWhoLeavesFreesItsFeedOnTheMediaServer)
{
    startTone();
    const auto mediaRoom = m_standIn->mediaRooms()->room(kRoom);
    ASSERT_TRUE(mediaRoom.has_value());
    // A third client that only attaches to the plugin and does not join the room, so it does not
    // appear in the list it asks for.
    media::JanusClient admin;
    await(admin.connect(janus().url()), kLimit);
    const qint64 handle = await(admin.attachVideoRoom(), kLimit);
    // Each call asks Janus anew, so a wait on it follows the server's own state and not what the
    // members believe.
    const auto publishers = [&] { return await(admin.listParticipants(handle, mediaRoom->id), kLimit).size(); };
    // B counts too, although it sends nothing: a member is listed once its media session has
    // joined.
    EXPECT_EQ(publishers(), 2);

    await(m_a.room->disconnect(), kLimit);
    // Janus and B are checked apart, since the feed on the media server and the participant in the
    // signal room end separately.
    EXPECT_TRUE(waitUntil([&] { return publishers() == 1; }, kLimit));
    EXPECT_TRUE(waitUntil([&] { return m_b.room->remoteParticipant(QStringLiteral("A")) == nullptr; }, kLimit));
    await(admin.destroy(), kLimit);
}

// A dropped signal connection comes back with a new media session: the microphone that was on
// is published again and heard again.
TEST_F(RoomMediaTest, MicrophoneIsHeardAgainAfterAReconnection)
{
    startTone();
    // Connected after the first join, so that one is not counted and 1 means exactly one
    // reconnection.
    int reconnected = 0;
    // Context object for the connections: the room outlives this test body, and when scope goes
    // the handlers that write to its locals are cut off.
    QObject scope;
    QObject::connect(m_a.room.get(), &Room::connected, &scope, [&] { ++reconnected; });
    // The old session may be deleted during the reconnection. The QPointer then gives null, and
    // the comparison below still asks for a session that exists, where a raw pointer could match a
    // new object at a reused address.
    const QPointer<media::MediaSession> before = m_a.room->mediaSession();
    // Copied now, because the session may be gone once the connection has dropped.
    const qint64 oldFeed = before->feedId();
    ASSERT_TRUE(m_standIn->signalServer().dropConnection(kRoom, QStringLiteral("A")));
    ASSERT_TRUE(waitUntil([&] { return reconnected == 1; }, kLimit));
    EXPECT_NE(m_a.room->mediaSession(), before.data());
    // B is told of the microphone on A's new feed and takes it; the tone comes in on that feed.
    const auto micOfA = [&]() -> NetPublication* {
        // Looked up afresh each time and checked for null, since A may leave B's list and return
        // as another object during the reconnection.
        RemoteParticipant* a = m_b.room->remoteParticipant(QStringLiteral("A"));
        return a ? qobject_cast<NetPublication*>(a->publication(TrackSource::microphone)) : nullptr;
    };
    // All three are needed: B may still show the publication on the old feed for a while, or know
    // the new feed without having subscribed to it yet.
    ASSERT_TRUE(waitUntil([&] { return micOfA() && micOfA()->feed() != oldFeed && micOfA()->isSubscribed(); }, kLimit))
        << "A's microphone at B: " << (micOfA() ? "feed " + std::to_string(micOfA()->feed()) : std::string("none"))
        << (micOfA() && micOfA()->isSubscribed() ? ", subscribed" : ", not subscribed") << "; old feed " << oldFeed;
    const qint64 feed = micOfA()->feed();
    // A value of its own, because m_b.decoded may still hold the level of the old feed. Only
    // reports from the new feed change this one, and it starts far below kHeard.
    double heard = -200.0;
    QObject::connect(m_b.room->mediaSession(), &media::MediaSession::feedLevel, &scope,
                     [&](qint64 from, double decoded, double) {
                         if (from == feed)
                             heard = decoded;
                     });
    EXPECT_TRUE(waitUntil([&] { return heard > kHeard; }, kLimit)) << heard;
    // A's session and B's publication have to name the same feed.
    EXPECT_EQ(m_a.room->mediaSession()->feedId(), feed);
    EXPECT_TRUE(m_a.room->localParticipant()->isMicrophoneEnabled());
}

TEST_F(RoomMediaTest, CameraIsSeenAgainAfterAReconnection)
{
    join(m_a, QStringLiteral("A"));
    join(m_b, QStringLiteral("B"));
    LocalParticipant* a = m_a.room->localParticipant();
    Track* camera = await(a->createCameraTrack(CameraCaptureOptions{}), kLimit);
    Publication* published = await(a->publishVideoTrack(camera, VideoPublishOptions{}), kLimit);
    ASSERT_TRUE(waitUntil([&] { return m_b.frames > 0; }, kFramesLimit));
    int reconnected = 0;
    // Cuts the handler off at the end of the test, before TearDown() disconnects the room.
    QObject scope;
    QObject::connect(m_a.room.get(), &Room::connected, &scope, [&] { ++reconnected; });
    ASSERT_TRUE(m_standIn->signalServer().dropConnection(kRoom, QStringLiteral("A")));
    ASSERT_TRUE(waitUntil([&] { return reconnected == 1; }, kLimit));

    // The same publication, on the new media session; B takes it again and its view fills.
    EXPECT_EQ(a->publication(TrackSource::camera), published);
    ASSERT_TRUE(waitUntil(
        [&] {
            // A may be missing from B's list for a moment, so both lookups allow for null.
            RemoteParticipant* ra = m_b.room->remoteParticipant(QStringLiteral("A"));
            Publication* video = ra ? ra->publication(TrackSource::camera) : nullptr;
            return video && video->isSubscribed();
        },
        kLimit));
    // Counted from the time B is subscribed again, so the frames seen before the drop do not help.
    EXPECT_TRUE(moreFramesArrive(m_b)) << m_b.frames << " frames";
    EXPECT_EQ(m_b.view.frame().size(), QSize(640, 360));
}

// Janus hands the stream of a newcomer the m-line of one that left: B hears the newcomer.
TEST_F(RoomMediaTest, MemberWhoComesAfterAnotherLeftIsHeard)
{
    startTone();
    await(m_a.room->disconnect(), kLimit);
    ASSERT_TRUE(waitUntil([&] { return m_b.room->remoteParticipant(QStringLiteral("A")) == nullptr; }, kLimit));
    // Needed before the newcomer speaks: with A's last level of, say, -20 still in place, the
    // later check for more than -30 would pass without any sound from C.
    ASSERT_TRUE(waitUntil([&] { return m_b.decoded < kSilent; }, kLimit));
    // The leaving member's track ended before it went.
    EXPECT_EQ(m_b.unsubscribed, 1);
    EXPECT_TRUE(m_b.subscribed.isEmpty());
    // The Member is used again for C, so the old room goes first, and with it the list of pointers
    // to that room's tracks. The counters are not reset.
    m_a.room.reset();
    m_a.subscribed.clear();

    join(m_a, QStringLiteral("C"));
    await(m_a.room->localParticipant()->setMicrophoneEnabled(true, testCapture()), kLimit);
    // The handler takes levels from any feed, so C's voice lands in the same field as A's did.
    EXPECT_TRUE(waitUntil([&] { return m_b.decoded > kHeard; }, kLimit)) << m_b.decoded;
    // The sound may come through the media server before the track notice does.
    ASSERT_TRUE(waitUntil(
        [&] {
            RemoteParticipant* c = m_b.room->remoteParticipant(QStringLiteral("C"));
            Publication* mic = c ? c->publication(TrackSource::microphone) : nullptr;
            return mic && mic->isSubscribed();
        },
        kLimit));
    EXPECT_NE(subscribedOf(m_b, TrackKind::audio), nullptr);
}

// A client that vanishes (its signal connection cut, no goodbye to Janus) loses its feed anyway:
// the stand-in takes it off the media room.
TEST_F(RoomMediaTest, VanishedClientsFeedIsTakenOffTheMediaRoom)
{
    // B stays in the room throughout, so it is not empty when C's connection is cut.
    join(m_b, QStringLiteral("B"));
    // Declared before the socket, which is therefore destroyed first and cannot write to a list
    // that is gone.
    QList<QJsonObject> frames;
    QWebSocket c;
    QObject::connect(&c, &QWebSocket::textMessageReceived, [&frames](const QString& text) {
        frames.append(QJsonDocument::fromJson(text.toUtf8()).object());
    });
    QUrl url = m_standIn->sfuUrl();
    url.setPath(QStringLiteral("/rtc"));
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("access_token"), token(QStringLiteral("C")));
    url.setQuery(q);
    c.open(url);
    ASSERT_TRUE(waitUntil([&] { return !frames.isEmpty(); }, kLimit));
    // The first message that answers the join carries the media object: address, room, pin and the
    // feed that the server chose for C.
    const QJsonObject info = frames.first().value(QStringLiteral("media")).toObject();
    // The session is set up by hand from that message and not through a NetRoom, so that the
    // signal connection can be cut while the media session lives on.
    media::MediaSession::Config config;
    config.janusUrl = QUrl(info.value(QStringLiteral("url")).toString());
    config.room = info.value(QStringLiteral("room")).toInteger();
    config.pin = info.value(QStringLiteral("pin")).toString();
    config.feed = info.value(QStringLiteral("feed")).toInteger();
    config.display = QStringLiteral("C");
    config.playout = media::PlayoutSink::silent();
    media::MediaSession session(config);
    await(session.join(), kLimit);
    EXPECT_EQ(session.feedId(), config.feed);

    media::JanusClient admin;
    await(admin.connect(janus().url()), kLimit);
    const qint64 handle = await(admin.attachVideoRoom(), kLimit);
    // Gives the ids and not just their number, so the test follows C's own feed whoever else is in
    // the room.
    const auto feeds = [&] {
        QList<qint64> ids;
        for (const QJsonValue& p : await(admin.listParticipants(handle, config.room), kLimit))
            ids.append(p.toObject().value(QStringLiteral("id")).toInteger());
        return ids;
    };
    EXPECT_TRUE(feeds().contains(config.feed));

    c.abort();
    EXPECT_TRUE(waitUntil([&] { return !feeds().contains(config.feed); }, kLimit));
    await(admin.destroy(), kLimit);
    // Comes after the feed was taken off, so leave() also has to complete for a session that the
    // server has already removed.
    await(session.leave(), kLimit);
}

// The stand-in's rules, on a raw signal connection.
TEST_F(RoomMediaTest, MediaRoomIsHandedOnlyToJoinedMembersAndFeedsAreTheServers)
{
    // B is the witness: what C sends on its raw connection is judged by what arrives at B.
    join(m_b, QStringLiteral("B"));
    QList<QJsonObject> seenByB;
    QObject scope;  // the connection goes with the locals
    QObject::connect(m_b.room.get(), &Room::trackPublished, &scope, [&](Publication* p, RemoteParticipant*) {
        seenByB.append(QJsonObject{{QStringLiteral("sid"), p->sid()}});
    });

    // Opens a raw signal connection and gathers its messages in the caller's list. The list must
    // outlive the socket, which is why both callers declare it first.
    const auto open = [&](const QString& token, QList<QJsonObject>& frames) {
        auto socket = std::make_unique<QWebSocket>();
        QObject::connect(socket.get(), &QWebSocket::textMessageReceived, [&frames](const QString& text) {
            frames.append(QJsonDocument::fromJson(text.toUtf8()).object());
        });
        QUrl url = m_standIn->sfuUrl();
        url.setPath(QStringLiteral("/rtc"));
        QUrlQuery q;
        q.addQueryItem(QStringLiteral("access_token"), token);
        url.setQuery(q);
        socket->open(url);
        return socket;
    };
    QList<QJsonObject> refused;
    auto stranger = open(QStringLiteral("not-a-token"), refused);
    // The refusal has to arrive as a message. Without this wait the loop below would pass on an
    // empty list.
    ASSERT_TRUE(waitUntil([&] { return !refused.isEmpty(); }, kLimit));
    for (const QJsonObject& f : refused)
        EXPECT_FALSE(f.contains(QStringLiteral("media"))) << "a refused join got the media room";

    QList<QJsonObject> frames;
    auto c = open(token(QStringLiteral("C")), frames);
    ASSERT_TRUE(waitUntil([&] { return !frames.isEmpty(); }, kLimit));
    // Only the first message is read, so the media room has to come with the answer to the join
    // itself.
    const QJsonObject media = frames.first().value(QStringLiteral("media")).toObject();
    EXPECT_FALSE(media.value(QStringLiteral("pin")).toString().isEmpty());
    const qint64 myFeed = media.value(QStringLiteral("feed")).toInteger();
    // toInteger() gives 0 for a missing value, so this also fails when no feed was sent at all.
    EXPECT_NE(myFeed, 0);

    // A claimed feed is replaced by the one the server gave C.
    const QJsonObject forged{{QStringLiteral("type"), QStringLiteral("track_published")},
                             {QStringLiteral("track"), QJsonObject{{QStringLiteral("sid"), QStringLiteral("TR_X")},
                                                                   {QStringLiteral("kind"), QStringLiteral("audio")},
                                                                   {QStringLiteral("source"), QStringLiteral("microphone")},
                                                                   {QStringLiteral("mid"), QStringLiteral("0")},
                                                                   {QStringLiteral("feed"), 12345}}}};
    c->sendTextMessage(QString::fromUtf8(QJsonDocument(forged).toJson(QJsonDocument::Compact)));
    ASSERT_TRUE(waitUntil([&] { return !seenByB.isEmpty(); }, kLimit));
    // B knows the track by the sid that C chose, so the lookup works with TR_X; of the checked
    // values only the feed is replaced. The participant exists by now, as the notice just counted
    // came from it.
    Publication* pub = m_b.room->remoteParticipant(QStringLiteral("C"))->publication(QStringLiteral("TR_X"));
    ASSERT_NE(pub, nullptr);
    // The feed is read through NetPublication, so the cast must succeed before the comparison.
    auto* net = qobject_cast<NetPublication*>(pub);
    ASSERT_NE(net, nullptr);
    // Had the server passed the message on unchanged, B would see 12345 here.
    EXPECT_EQ(net->feed(), myFeed);
}

}  // namespace
