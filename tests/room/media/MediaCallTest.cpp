// Two members in one Janus room, each with its own media session, inside the test's network
// namespace: voice, mute, volume, pausing a feed, cameras and leaving.
#include "JanusTest.h"

#include "room/sfu/media/JanusClient.h"
#include "room/sfu/media/JanusError.h"
#include "room/sfu/media/MediaSession.h"
#include "room/sfu/media/VideoView.h"
#include "support/TestWait.h"

#include <QHash>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <memory>

using namespace kv::room::sfu::media;
using kv::test::await;
using kv::test::waitUntil;

namespace {

// Generous: on a busy machine a media join and its first sound can take many seconds.
constexpr auto kLimit = std::chrono::seconds(30);
constexpr auto kFramesLimit = std::chrono::seconds(30);
// The two limits lie 30 dB apart, so a level between them counts as neither: -45 passes no check
// for sound and no check for silence.
constexpr double kHeard = -30.0;
constexpr double kSilent = -60.0;

// What one member's session saw of another's feed.
struct Heard {
    // The start value lies below kSilent, so nothing seems heard before the first report. It would
    // also pass a check for silence, which is why the tests wait for sound before they expect
    // quiet.
    double decoded = -200.0;
    // Level after the feed's volume is applied, while decoded is the level before it.
    double output = -200.0;
    int frames = 0;
    QSize frameSize;
};

AudioCaptureOptions testCapture()
{
    // Nothing plays out on the sending side of these tests, so there is no echo to cancel.
    AudioCaptureOptions o = AudioCaptureOptions::fixed();
    o.echoCancellation = false;
    // The gain control would lift silence and lower the tone; the tests read levels.
    o.autoGainControl = false;
    o.noiseSuppression = false;
    return o;
}

// Holds up to three members of one Janus room and an admin connection that creates the room and
// lists who is in it. Each test joins only the members it needs, so the others stay null.
class MediaCallTest : public kv::test::JanusTest {
protected:
    void SetUp() override
    {
        JanusTest::SetUp();
        // Without a running Janus there is no address to connect to, so the rest of the setup must
        // not run.
        if (!ready())
            return;
        // The room and its PIN, as the signal server makes them for every room.
        m_room = QRandomGenerator::global()->bounded(100000, 2000000000);
        // All tests of a suite share one Janus, so each test takes its own random room and PIN and
        // cannot meet members of another test.
        m_pin = QString::number(QRandomGenerator::global()->generate64(), 36);
        m_admin = std::make_unique<JanusClient>();
        await(m_admin->connect(janus().url()), kLimit);
        m_adminHandle = await(m_admin->attachVideoRoom(), kLimit);
        await(m_admin->createRoom(m_adminHandle, m_room, m_pin, 400000), kLimit);
    }

    void TearDown() override
    {
        // Members a test never made, or has already reset, are null and skipped. This also covers
        // a skipped setup, after which TearDown still runs.
        for (auto* s : {m_c.get(), m_b.get(), m_a.get()})
            if (s)
                await(s->leave(), kLimit);
        // The sessions must be destroyed here. The handlers from listen write to m_heard and
        // m_view, which are declared after the sessions and would otherwise be destroyed before
        // them.
        m_a.reset();
        m_b.reset();
        m_c.reset();
        if (m_admin)
            await(m_admin->destroy(), kLimit);
    }

    // Returns a session that has already joined, so its feedId can be used at once. Turn
    // measurePlayout on for a member whose playoutPeak signal the test reads.
    std::unique_ptr<MediaSession> member(const QString& name, bool measurePlayout = false)
    {
        MediaSession::Config c;
        c.janusUrl = janus().url();
        c.room = m_room;
        c.pin = m_pin;
        c.display = name;
        c.playout = PlayoutSink::silent();
        c.measurePlayout = measurePlayout;
        auto s = std::make_unique<MediaSession>(c);
        await(s->join(), kLimit);
        return s;
    }

    // B listens to everything of A's feed.
    void listen()
    {
        // The id is copied now, so A must have joined before listen is called. Reports carry the
        // feed they belong to, and those of other feeds are dropped.
        const qint64 a = m_a->feedId();
        QObject::connect(m_b.get(), &MediaSession::feedLevel, [this, a](qint64 feed, double decoded, double output) {
            if (feed != a)
                return;
            m_heard.decoded = decoded;
            m_heard.output = output;
        });
        QObject::connect(m_b.get(), &MediaSession::videoFrame, [this, a](qint64 feed, const QImage& frame) {
            if (feed != a)
                return;
            ++m_heard.frames;
            m_heard.frameSize = frame.size();
            // The view is fed by hand here, with no Track involved.
            m_view.setFrame(frame);
        });
    }

    // Leaves A sending and B subscribed, but does not wait for sound; each test does that itself.
    // The handlers are attached before the subscription so that the first reports are seen.
    void startTone()
    {
        m_a = member(QStringLiteral("A"));
        m_b = member(QStringLiteral("B"));
        listen();
        await(m_a->setMicrophoneEnabled(true, testCapture(), CaptureSource::test()), kLimit);
        await(m_b->subscribe(m_a->feedId()), kLimit);
    }

    // Twenty more of A's frames reach B, however long a busy machine takes (the frame rate is
    // scripts/media-bench's to measure).
    bool moreFramesArrive()
    {
        // Counts from the moment of the call, so frames that arrived earlier do not help.
        const int start = m_heard.frames;
        return waitUntil([&] { return m_heard.frames >= start + 20; }, kFramesLimit);
    }

    qint64 m_room = 0;
    QString m_pin;
    std::unique_ptr<JanusClient> m_admin;
    qint64 m_adminHandle = 0;
    std::unique_ptr<MediaSession> m_a;
    std::unique_ptr<MediaSession> m_b;
    std::unique_ptr<MediaSession> m_c;
    Heard m_heard;
    VideoView m_view;
};

TEST_F(MediaCallTest, ToneOfOneMemberIsHeardByTheOther)
{
    startTone();
    EXPECT_TRUE(waitUntil([&] { return m_heard.decoded > kHeard; }, kLimit)) << "decoded " << m_heard.decoded;
    EXPECT_GT(m_heard.output, kHeard);
    // Polled, because the speaker list may follow the level with some delay.
    EXPECT_TRUE(waitUntil([&] { return m_b->activeSpeakers().contains(m_a->feedId()); }, kLimit));
}

// What B's own speaker renders while one voice plays, then two, then each of them alone.
TEST_F(MediaCallTest, SecondVoiceJoinsThePlayoutAndEachVoiceIsHeardAlone)
{
    m_a = member(QStringLiteral("A"));
    // Only B's playout is measured. This test keeps its own level for each feed, since m_heard
    // follows A alone.
    m_b = member(QStringLiteral("B"), true);
    m_c = member(QStringLiteral("C"));
    double played = -200.0;
    QHash<qint64, double> decoded;
    // Declared after the variables its handlers capture, so it is destroyed first and cuts the
    // connections before those variables go. TearDown runs the sessions further after that.
    QObject scope;
    QObject::connect(m_b.get(), &MediaSession::playoutPeak, &scope, [&](double db, qint64) { played = db; });
    QObject::connect(m_b.get(), &MediaSession::feedLevel, &scope,
                     [&](qint64 feed, double db, double) { decoded.insert(feed, db); });
    // Drops the last peak first, so only a report made after the call can satisfy the wait.
    // Otherwise the peak of the previous step would pass at once.
    auto heardNow = [&] {
        played = -200.0;
        return waitUntil([&] { return played > kHeard; }, kLimit);
    };
    const qint64 a = m_a->feedId();
    const qint64 c = m_c->feedId();

    await(m_a->setMicrophoneEnabled(true, testCapture(), CaptureSource::test(440)), kLimit);
    await(m_b->subscribe(a), kLimit);
    ASSERT_TRUE(heardNow()) << "A alone, played " << played;

    await(m_c->setMicrophoneEnabled(true, testCapture(), CaptureSource::test(660)), kLimit);
    await(m_b->subscribe(c), kLimit);
    // The default for a feed with no report is -200, which cannot pass as sound. The wait also
    // shows that C arrives on its own, before the mix is judged.
    ASSERT_TRUE(waitUntil([&] { return decoded.value(c, -200.0) > kHeard; }, kLimit)) << "C never decoded at B";
    EXPECT_TRUE(heardNow()) << "A and C, played " << played;

    await(m_a->setMicrophoneEnabled(false, testCapture()), kLimit);
    // Here the default is 0, so a missing report cannot pass as silence. Once A is quiet, whatever
    // B still plays must come from C.
    ASSERT_TRUE(waitUntil([&] { return decoded.value(a, 0.0) < kSilent; }, kLimit));
    EXPECT_TRUE(heardNow()) << "C alone, played " << played;

    await(m_c->setMicrophoneEnabled(false, testCapture()), kLimit);
    // The last value of played was above kHeard, so this needs a new report below kSilent and
    // cannot pass on the reset value.
    EXPECT_TRUE(waitUntil([&] { return played < kSilent; }, kLimit)) << "both muted, played " << played;

    await(m_a->setMicrophoneEnabled(true, testCapture(), CaptureSource::test(440)), kLimit);
    EXPECT_TRUE(heardNow()) << "A alone again, played " << played;
}

TEST_F(MediaCallTest, MutedMicrophoneIsSilentAtTheOtherSide)
{
    startTone();
    ASSERT_TRUE(waitUntil([&] { return m_heard.decoded > kHeard; }, kLimit));
    await(m_a->setMicrophoneEnabled(false, testCapture()), kLimit);
    // The local state must already be off when the call completes, while the far side is given
    // time to fall silent.
    EXPECT_FALSE(m_a->isMicrophoneEnabled());
    EXPECT_TRUE(waitUntil([&] { return m_heard.decoded < kSilent; }, kLimit)) << "decoded " << m_heard.decoded;
    EXPECT_TRUE(waitUntil([&] { return !m_b->activeSpeakers().contains(m_a->feedId()); }, kLimit));

    // No capture source is passed this time; the tone must still be heard again.
    await(m_a->setMicrophoneEnabled(true, testCapture()), kLimit);
    EXPECT_TRUE(waitUntil([&] { return m_heard.decoded > kHeard; }, kLimit));
}

TEST_F(MediaCallTest, VolumeZeroSilencesThePlayoutWhileTheToneStillArrives)
{
    startTone();
    ASSERT_TRUE(waitUntil([&] { return m_heard.output > kHeard; }, kLimit));
    m_b->setFeedVolume(m_a->feedId(), 0.0);
    EXPECT_TRUE(waitUntil([&] { return m_heard.output < kSilent; }, kLimit)) << "output " << m_heard.output;
    // The decoded level stays high while the output falls, which shows that volume acts on playout
    // and not on reception.
    EXPECT_GT(m_heard.decoded, kHeard);
    m_b->setFeedVolume(m_a->feedId(), 1.0);
    EXPECT_TRUE(waitUntil([&] { return m_heard.output > kHeard; }, kLimit));
}

TEST_F(MediaCallTest, PausedFeedStopsAndResumes)
{
    startTone();
    ASSERT_TRUE(waitUntil([&] { return m_heard.decoded > kHeard; }, kLimit));
    await(m_b->setSubscribed(m_a->feedId(), false), kLimit);
    // The value changes only through feedLevel, so a paused feed must go on reporting, now with a
    // level below -60.
    EXPECT_TRUE(waitUntil([&] { return m_heard.decoded < kSilent; }, kLimit)) << "decoded " << m_heard.decoded;
    await(m_b->setSubscribed(m_a->feedId(), true), kLimit);
    EXPECT_TRUE(waitUntil([&] { return m_heard.decoded > kHeard; }, kLimit)) << "decoded " << m_heard.decoded;
}

TEST_F(MediaCallTest, CameraReachesTheOtherMembersView)
{
    m_a = member(QStringLiteral("A"));
    m_b = member(QStringLiteral("B"));
    listen();
    await(m_a->setMicrophoneEnabled(true, testCapture(), CaptureSource::test()), kLimit);
    await(m_a->startCamera(CaptureSource::test(), CameraCaptureOptions{}), kLimit);
    // Voice and camera are both published before B subscribes, so this one call has to bring both.
    await(m_b->subscribe(m_a->feedId()), kLimit);
    ASSERT_TRUE(waitUntil([&] { return m_heard.frames > 0; }, kFramesLimit));
    EXPECT_TRUE(moreFramesArrive()) << m_heard.frames << " frames";
    EXPECT_EQ(m_heard.frameSize, QSize(640, 360));
    EXPECT_EQ(m_view.frame().size(), QSize(640, 360));
}

TEST_F(MediaCallTest, CameraTurnedOnAfterTheOtherJoinedReachesItToo)
{
    startTone();
    ASSERT_TRUE(waitUntil([&] { return m_heard.decoded > kHeard; }, kLimit));
    await(m_a->startCamera(CaptureSource::test(), CameraCaptureOptions{}), kLimit);
    // The stream id is needed for the next call and must exist once startCamera has completed.
    ASSERT_FALSE(m_a->videoMid().isEmpty());
    // B already receives the feed's voice, so only the new stream is added.
    await(m_b->subscribeStream(m_a->feedId(), m_a->videoMid()), kLimit);
    ASSERT_TRUE(waitUntil([&] { return m_heard.frames > 0; }, kFramesLimit));
    EXPECT_TRUE(moreFramesArrive()) << m_heard.frames << " frames";
    EXPECT_EQ(m_heard.frameSize, QSize(640, 360));
    // The voice still arrives after the renegotiation.
    EXPECT_TRUE(waitUntil([&] { return m_heard.decoded > kHeard; }, kLimit));

    // Off and on again reuses the stream.
    await(m_a->stopCamera(), kLimit);
    EXPECT_FALSE(m_a->isCameraPublished());
    await(m_a->startCamera(CaptureSource::test(), CameraCaptureOptions{}), kLimit);
    // Taken after the second start, so frames from before the stop do not count; at least eleven
    // new ones must arrive. B does not subscribe again.
    const int before = m_heard.frames;
    EXPECT_TRUE(waitUntil([&] { return m_heard.frames > before + 10; }, kFramesLimit));
}

TEST_F(MediaCallTest, LeavingMemberFreesItsFeed)
{
    startTone();
    ASSERT_TRUE(waitUntil([&] { return m_heard.decoded > kHeard; }, kLimit));
    // Kept as a copy because m_a is destroyed before the id is compared.
    const qint64 feedA = m_a->feedId();
    qint64 left = 0;
    // The locals go before the sessions do: the connection goes with them.
    QObject scope;
    QObject::connect(m_b.get(), &MediaSession::feedLeft, &scope, [&](qint64 feed) { left = feed; });
    // Asks Janus itself through the admin handle, so the check does not depend on what the members
    // believe.
    auto ids = [&] {
        QList<qint64> out;
        const QJsonArray list = await(m_admin->listParticipants(m_adminHandle, m_room), kLimit);
        for (const QJsonValue& v : list)
            out.append(v.toObject().value(QStringLiteral("id")).toInteger());
        return out;
    };
    ASSERT_TRUE(ids().contains(feedA));
    await(m_a->leave(), kLimit);
    m_a.reset();
    // The departure must show twice: as a signal at B and as a missing entry in the room's list,
    // where B itself must remain.
    EXPECT_TRUE(waitUntil([&] { return left == feedA; }, kLimit));
    EXPECT_FALSE(ids().contains(feedA));
    EXPECT_TRUE(ids().contains(m_b->feedId()));
}

TEST_F(MediaCallTest, WrongPinIsRefused)
{
    MediaSession::Config c;
    c.janusUrl = janus().url();
    c.room = m_room;
    // One added character makes the PIN differ from the real one whatever the random value was.
    c.pin = m_pin + QStringLiteral("x");
    c.playout = PlayoutSink::silent();
    MediaSession outsider(c);
    EXPECT_THROW(await(outsider.join(), kLimit), JanusError);
    // Leaving must also complete after a refused join. The session is a local, unknown to
    // TearDown, so the test has to do this itself.
    await(outsider.leave(), kLimit);
}

TEST_F(MediaCallTest, EchoCancellingMicrophoneIsHeardAndItsOwnLevelReads)
{
    m_a = member(QStringLiteral("A"));
    m_b = member(QStringLiteral("B"));
    listen();
    double mine = -200.0;
    QStringList failures;
    // The locals go before the session does: the connections go with them.
    QObject scope;
    QObject::connect(m_a.get(), &MediaSession::localLevel, &scope, [&](double db) { mine = db; });
    QObject::connect(m_a.get(), &MediaSession::failed, &scope, [&](const QString& why) { failures.append(why); });
    // The fixed set, echo cancellation included: the canceller finds this member's playout probe.
    AudioCaptureOptions o = AudioCaptureOptions::fixed();
    o.autoGainControl = false;
    await(m_a->setMicrophoneEnabled(true, o, CaptureSource::test()), kLimit);
    await(m_b->subscribe(m_a->feedId()), kLimit);
    EXPECT_TRUE(waitUntil([&] { return m_heard.decoded > kHeard; }, kLimit)) << "decoded " << m_heard.decoded;
    // Read without a wait, because B has already heard the tone and A must have captured it before
    // that.
    EXPECT_GT(mine, kHeard);
    // A member's own feed also belongs in its own list of active speakers.
    EXPECT_TRUE(waitUntil([&] { return m_a->activeSpeakers().contains(m_a->feedId()); }, kLimit));
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QStringLiteral("; ")).toStdString();
}

TEST_F(MediaCallTest, CameraRestartedOnAnotherSourceKeepsItsViewers)
{
    m_a = member(QStringLiteral("A"));
    m_b = member(QStringLiteral("B"));
    listen();
    await(m_a->startCamera(CaptureSource::test(), CameraCaptureOptions{}), kLimit);
    await(m_b->subscribe(m_a->feedId()), kLimit);
    ASSERT_TRUE(waitUntil([&] { return m_heard.frames > 0; }, kFramesLimit));
    // B keeps its subscription and does nothing here. The count is taken right after the call, and
    // more than twenty further frames must follow at the same size.
    m_a->restartCamera(CaptureSource::test());
    const int before = m_heard.frames;
    EXPECT_TRUE(waitUntil([&] { return m_heard.frames > before + 20; }, kFramesLimit));
    EXPECT_EQ(m_heard.frameSize, QSize(640, 360));
}

}  // namespace
