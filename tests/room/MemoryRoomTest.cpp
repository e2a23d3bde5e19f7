// In-memory rooms beyond the shared scenarios: the stand-in tracks that let room logic
// be tested with microphones and cameras, active speakers and the device list.
#include "room/EventLog.h"
#include "room/MemoryHarness.h"
#include "room/sfu/LocalParticipant.h"
#include "room/sfu/Publication.h"
#include "room/sfu/RemoteParticipant.h"
#include "room/sfu/SfuError.h"
#include "room/sfu/Track.h"
#include "room/sfu/memory/MemoryLocalParticipant.h"
#include "room/sfu/memory/MemoryMediaDevices.h"
#include "room/sfu/memory/MemoryTrack.h"
#include "support/TestWait.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <deque>

namespace {

using namespace std::chrono_literals;
using namespace kv::room::sfu;
using kv::test::EventLog;

// A room and the log of its events. The log is a plain pointer that stays null until join() sets
// it.
struct Joined {
    std::unique_ptr<Room> room;
    EventLog* log = nullptr;
};

class MemoryRoomTest : public ::testing::Test {
protected:
    // The log is created before connect, so that the "connected" event is its first line. The call
    // returns only once the room is connected. The returned reference stays good while more
    // members join, because adding to the end of a deque does not move its elements.
    Joined& join(const QString& identity, RoomOptions options = {})
    {
        Joined j;
        j.room = m_harness.makeRoom(options);
        j.log = new EventLog(*j.room);
        kv::test::await(j.room->connect(m_harness.url(), m_harness.token("r1", identity, identity, {})));
        m_joined.push_back(std::move(j));
        return m_joined.back();
    }
    // Needs a room that has connected, since the pointer is dereferenced unchecked.
    static LocalParticipant& me(Joined& j) { return *j.room->localParticipant(); }
    // Null both when the identity is not in the room and when it publishes nothing from that
    // source. A test that goes on to use the result relies on an earlier wait for the published or
    // subscribed event.
    static Publication* pubOf(Joined& j, const QString& identity, TrackSource source)
    {
        auto* p = j.room->remoteParticipant(identity);
        return p ? p->publication(source) : nullptr;
    }

    // Declared before m_joined, so the rooms are destroyed while the hub still exists.
    kv::test::MemoryHarness m_harness;
    std::deque<Joined> m_joined;
};

// The first enable publishes the track; switching off and on afterwards only mutes and unmutes
// that same publication. So B logs a single "published" line, and A still has one audio
// publication at the end.
TEST_F(MemoryRoomTest, MicrophonePublishesOnceThenMutesAndUnmutes)
{
    auto& a = join("A");
    auto& b = join("B");
    ASSERT_TRUE(a.log->waitFor("joined:B"));
    AudioCaptureOptions options;
    options.stereo = false;
    options.echoCancellation = false;
    kv::test::await(me(a).setMicrophoneEnabled(true, options));
    EXPECT_TRUE(me(a).isMicrophoneEnabled());
    // The cast reaches the options the in-memory participant kept from the call, which the
    // LocalParticipant interface is not asked for here.
    EXPECT_FALSE(static_cast<MemoryLocalParticipant&>(me(a)).microphoneOptions().echoCancellation);
    ASSERT_TRUE(b.log->waitFor("subscribed:"));
    kv::test::await(me(a).setMicrophoneEnabled(false));
    ASSERT_TRUE(b.log->waitFor("muted:"));
    EXPECT_TRUE(pubOf(b, "A", TrackSource::microphone)->isMuted());
    kv::test::await(me(a).setMicrophoneEnabled(true));
    ASSERT_TRUE(b.log->waitFor("unmuted:"));
    EXPECT_EQ(b.log->lines(),
              QStringList({"connected", "published:A:audio", "subscribed:A:audio", "muted:A:audio", "unmuted:A:audio"}));
    EXPECT_EQ(me(a).publications(TrackKind::audio).size(), 1);
}

// C joins after the track was published, so the publication is already there when it connects and
// no "published" line is logged. The subscription still comes as an event of its own, after
// "connected".
TEST_F(MemoryRoomTest, LateJoinerFindsPublishedTracksAndIsSubscribedAfterConnected)
{
    auto& a = join("A");
    kv::test::await(me(a).setMicrophoneEnabled(true));
    auto& c = join("C");
    ASSERT_TRUE(c.log->waitFor("subscribed:"));
    EXPECT_EQ(c.log->lines(), QStringList({"connected", "subscribed:A:audio"}));
    auto* pub = pubOf(c, "A", TrackSource::microphone);
    ASSERT_NE(pub, nullptr);
    EXPECT_TRUE(pub->isSubscribed());
    EXPECT_TRUE(pub->isRemote());
    EXPECT_TRUE(pub->track()->isRemote());
}

// Setting the state a publication already has raises nothing. Four calls here make only two
// events: off, off again, on, on again.
TEST_F(MemoryRoomTest, UnsubscribingStopsTheTrackAndSubscribingAgainBringsItBack)
{
    auto& a = join("A");
    auto& b = join("B");
    kv::test::await(me(a).setMicrophoneEnabled(true));
    ASSERT_TRUE(b.log->waitFor("subscribed:"));
    auto* pub = pubOf(b, "A", TrackSource::microphone);
    kv::test::await(pub->setSubscribed(false));
    EXPECT_FALSE(pub->isSubscribed());
    kv::test::await(pub->setSubscribed(false));
    kv::test::await(pub->setSubscribed(true));
    kv::test::await(pub->setSubscribed(true));
    EXPECT_TRUE(pub->isSubscribed());
    // One subscription from joining, one unsubscription and one new subscription make 3. The two
    // counts must not overlap, although "unsubscribed:" has "subscribed:" inside it.
    EXPECT_EQ(b.log->only("subscribed:").size() + b.log->only("unsubscribed:").size(), 3);
    // The first three lines are "connected", "published" and the first "subscribed", so the rest
    // is what the four calls caused.
    EXPECT_EQ(b.log->lines().mid(3), QStringList({"unsubscribed:A:audio", "subscribed:A:audio"}));
}

// With autoSubscribe off, B still hears that the track exists and when it is muted, but does not
// receive it.
TEST_F(MemoryRoomTest, WithoutAutoSubscribeTracksArePublishedOnly)
{
    auto& a = join("A");
    RoomOptions manual;
    manual.autoSubscribe = false;
    auto& b = join("B", manual);
    kv::test::await(me(a).setMicrophoneEnabled(true));
    ASSERT_TRUE(b.log->waitFor("published:"));
    kv::test::await(me(a).setMicrophoneEnabled(false));
    ASSERT_TRUE(b.log->waitFor("muted:"));
    // Checked only after the mute has arrived, which comes later than the publication; a
    // subscription made on publishing would have had its chance to show.
    EXPECT_TRUE(b.log->only("subscribed:").isEmpty());
    EXPECT_FALSE(pubOf(b, "A", TrackSource::microphone)->isSubscribed());
}

// Volume belongs to playback at the receiver: it can be set on B's copy of the track, while A's
// own track refuses it with an error.
TEST_F(MemoryRoomTest, RemoteAudioTrackTakesAVolumeALocalOneDoesNot)
{
    auto& a = join("A");
    auto& b = join("B");
    kv::test::await(me(a).setMicrophoneEnabled(true));
    ASSERT_TRUE(b.log->waitFor("subscribed:"));
    Track* remote = pubOf(b, "A", TrackSource::microphone)->track();
    kv::test::await(remote->setVolume(0.3));
    EXPECT_DOUBLE_EQ(remote->volume(), 0.3);
    Track* local = me(a).publication(TrackSource::microphone)->track();
    EXPECT_THROW(kv::test::await(local->setVolume(0.5)), SfuError);
}

// Follows one camera track through its whole life: created, published, moved to another device
// while published, unpublished and stopped. Creating and publishing are separate steps, and
// stopping is separate from unpublishing.
TEST_F(MemoryRoomTest, CameraIsCreatedPublishedRestartedAndUnpublished)
{
    auto& a = join("A");
    auto& b = join("B");
    CameraCaptureOptions capture;
    capture.deviceId = "cam-1";
    Track* track = kv::test::await(me(a).createCameraTrack(capture));
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->kind(), TrackKind::video);
    Publication* pub = kv::test::await(me(a).publishVideoTrack(track, VideoPublishOptions{400'000, 20}));
    ASSERT_TRUE(b.log->waitFor("subscribed:A:video"));
    // The track is published already, so a second publish is an error and not a second
    // publication.
    EXPECT_THROW(kv::test::await(me(a).publishVideoTrack(track, {})), SfuError);
    capture.deviceId = "cam-2";
    // Changes the device in place; B's log below shows no new publication for it.
    kv::test::await(track->restartCapture(capture));
    EXPECT_EQ(static_cast<MemoryTrack*>(track)->captureOptions().deviceId, std::optional<QString>("cam-2"));
    kv::test::await(me(a).unpublishTrack(pub->sid()));
    ASSERT_TRUE(b.log->waitFor("unpublished:"));
    // Without the leading "connected" line. Unpublishing ends the subscription first and removes
    // the publication after that.
    EXPECT_EQ(b.log->lines().mid(1), QStringList({"published:A:video", "subscribed:A:video", "unsubscribed:A:video",
                                                  "unpublished:A:video"}));
    EXPECT_EQ(pubOf(b, "A", TrackSource::camera), nullptr);
    EXPECT_THROW(kv::test::await(me(a).unpublishTrack("TR_none")), SfuError);
    kv::test::await(track->stop());
    // A stopped track cannot be started again by a restart; it throws.
    EXPECT_THROW(kv::test::await(track->restartCapture(capture)), SfuError);
}

// For B, a reconnect of A looks like a leave and a new join, after which A's microphone is
// published and subscribed once more without A calling anything.
TEST_F(MemoryRoomTest, ReconnectedMemberComesBackWithItsTracks)
{
    RoomOptions quick;
    quick.reconnect.firstDelay = 10ms;
    auto& a = join("A", quick);
    auto& b = join("B");
    kv::test::await(me(a).setMicrophoneEnabled(true));
    ASSERT_TRUE(b.log->waitFor("subscribed:"));
    // Emptied so that the wait below cannot be met by the first subscription, and so that the list
    // holds only what the drop caused.
    b.log->clear();
    m_harness.hub().dropConnection("r1", "A");
    // A's log was not cleared and still has "connected" from join(), so the second one marks the
    // reconnect.
    ASSERT_TRUE(a.log->waitFor("connected", 2));
    ASSERT_TRUE(b.log->waitFor("subscribed:"));
    EXPECT_EQ(b.log->lines(), QStringList({"left:A", "joined:A", "published:A:audio", "subscribed:A:audio"}));
}

// Speakers keep the order the server gave. An identity that is not in the room, here "gone", is
// left out, so three names give two speakers.
TEST_F(MemoryRoomTest, ActiveSpeakersNameLocalAndRemoteParticipants)
{
    auto& a = join("A");
    auto& b = join("B");
    ASSERT_TRUE(a.log->waitFor("joined:B"));
    m_harness.hub().setActiveSpeakers("r1", {"A", "B", "gone"});
    ASSERT_TRUE(b.log->waitFor("speakers:"));
    EXPECT_EQ(b.log->only("speakers:"), QStringList({"speakers:A,B"}));
    ASSERT_EQ(b.room->activeSpeakers().size(), 2);
    // Seen from B, the second speaker is B itself, so the list mixes remote and local
    // participants.
    EXPECT_TRUE(b.room->activeSpeakers()[1]->isLocal());
    // A speaker who leaves is no longer speaking.
    kv::test::await(a.room->disconnect());
    ASSERT_TRUE(b.log->waitFor("left:A"));
    // The leave raises a new speakers event by itself, with A taken out and no further call to the
    // hub.
    EXPECT_EQ(b.log->only("speakers:").last(), "speakers:B");
}

// Goes through the device list, the selections and the failure switch in order; the calls after
// setFailing(true) depend on that state.
TEST(MemoryMediaDevicesTest, ListsByKindSelectsAndFailsOnRequest)
{
    MemoryMediaDevices devices;
    QSignalSpy changed(&devices, &MediaDevices::devicesChanged);
    const MediaDevice mic{"m1", "Microphone", MediaDeviceKind::audioInput};
    const MediaDevice speaker{"s1", "Speakers", MediaDeviceKind::audioOutput};
    // Replacing the whole list raises one change signal, however many devices it holds.
    devices.setDevices({mic, speaker, {"c1", "Camera", MediaDeviceKind::videoInput}});
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(kv::test::await(devices.devices(MediaDeviceKind::audioInput)), QList<MediaDevice>({mic}));
    kv::test::await(devices.selectAudioInput(mic));
    kv::test::await(devices.selectAudioOutput(speaker));
    kv::test::await(devices.setSpeakerphoneOn(true));
    EXPECT_EQ(devices.audioInput(), mic);
    EXPECT_EQ(devices.audioOutput(), speaker);
    EXPECT_EQ(devices.speakerphoneOn(), std::optional<bool>(true));
    // A device of the wrong kind is refused: the speaker is in the list, but it is no input.
    EXPECT_THROW(kv::test::await(devices.selectAudioInput(speaker)), SfuError);
    // From here on listing and speakerphone calls throw, though both kinds of call worked above.
    devices.setFailing(true);
    EXPECT_THROW(kv::test::await(devices.devices(MediaDeviceKind::audioOutput)), SfuError);
    EXPECT_THROW(kv::test::await(devices.setSpeakerphoneOn(false)), SfuError);
}

}  // namespace
