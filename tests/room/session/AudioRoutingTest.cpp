/*
 * Exercises audio output from the headset check on a device, through the session's speaker
 * routing, to the service that saves volume and devices in the preferences. A routing lists the
 * outputs, works out whether the speaker should be on, and switches it when that differs from the
 * last applied value or when the request is forced. One group holds the listing step closed so
 * that requests pile up behind a running routing. The others await each call to its end, so their
 * checks follow a strict sequence.
 */
#include "room/session/CamFixture.h"

#include "core/settings/Preferences.h"
#include "room/AudioDeviceService.h"
#include "room/HeadsetLikeOutput.h"
#include "room/sfu/Publication.h"
#include "room/sfu/RemoteParticipant.h"
#include "room/sfu/memory/MemoryTrack.h"
#include "support/LogCapture.h"

#include <QTemporaryDir>

#include <coroutine>

namespace {

using namespace kv::test;
using kv::room::AudioDeviceService;
using kv::room::RoomSessionController;
using kv::room::sfu::MediaDevice;
using kv::room::sfu::MediaDeviceKind;

// ---------------------------------------------------------------- headset-like outputs

struct OutputCase {
    const char* label;
    const char* id;
    bool headset;
};
class HeadsetLike : public ::testing::TestWithParam<OutputCase> {};

TEST_P(HeadsetLike, FollowsTheRulesInOrder)
{
    // The table lists the label first, but MediaDevice takes the id first.
    const MediaDevice d{GetParam().id, GetParam().label, MediaDeviceKind::audioOutput};
    // The label is printed on failure because these rows have no names of their own.
    EXPECT_EQ(kv::room::isHeadsetLikeOutput(d), GetParam().headset) << GetParam().label;
}

// The rows pin down precedence and word limits. "Headset Speaker" is false, so the speaker word
// outweighs the headset one; "BT Earbuds" is true, while the "bt" inside "subtitle" does not
// count. "Line out" has no telling word in its label, so its id decides.
INSTANTIATE_TEST_SUITE_P(Labels, HeadsetLike,
                         ::testing::Values(OutputCase{"Speakers (USB Audio)", "out1", false},
                                           OutputCase{"USB Headset", "out2", true},
                                           OutputCase{"BT Earbuds", "out3", true},
                                           OutputCase{"subtitle", "out4", false},
                                           OutputCase{"Discotheque", "out5", true},
                                           OutputCase{"Headset Speaker", "out6", false},
                                           OutputCase{"Built-in Receiver", "out7", false},
                                           OutputCase{"Bluetooth audio", "out8", true},
                                           OutputCase{"HDMI", "out9", false},
                                           OutputCase{"Line out", "alsa_output.usb-1", true}));

// ---------------------------------------------------------------- routing

// A device list that answers only when the test lets it, so routings overlap.
class GatedDevices final : public kv::room::sfu::MediaDevices {
public:
    QCoro::Task<QList<MediaDevice>> devices(MediaDeviceKind kind) override
    {
        // Counted before the gate, so a listing that is still held already shows up in the number.
        ++listings;
        // Awaiter that passes straight through when open is set; otherwise it parks the
        // coroutine's handle in waiting until release() resumes it.
        struct Gate {
            GatedDevices* d;
            bool await_ready() const noexcept { return d->open; }
            void await_suspend(std::coroutine_handle<> h) { d->waiting.push_back(h); }
            void await_resume() const noexcept {}
        };
        co_await Gate{this};
        QList<MediaDevice> out;
        for (const auto& d : list)
            if (d.kind == kind)
                out.append(d);
        co_return out;
    }
    QCoro::Task<> selectAudioInput(MediaDevice) override { co_return; }
    QCoro::Task<> selectAudioOutput(MediaDevice) override { co_return; }
    QCoro::Task<> setSpeakerphoneOn(bool on) override
    {
        // Records the switches actually made, which can be fewer than the routings requested.
        switches.append(on);
        co_return;
    }
    std::optional<QString> audioInputId() const override { return std::nullopt; }
    std::optional<QString> audioOutputId() const override { return std::nullopt; }
    // Resumes what is parked but does not open the gate. The caller sets open first, or the
    // replay's own listing would park again.
    void release()
    {
        // The handles move to a local list first, because a resumed coroutine may reach the gate
        // again and append to waiting during the loop.
        auto w = std::move(waiting);
        waiting.clear();
        for (auto h : w)
            h.resume();
    }

    bool open = false;
    int listings = 0;
    QList<MediaDevice> list{{"spk", "Speakers", MediaDeviceKind::audioOutput}};
    std::vector<std::coroutine_handle<>> waiting;
    QList<bool> switches;
};

// Says whether one of the queued requests is forced, and how many speaker switches the whole run
// should then make.
struct PendingCase {
    bool anyForced;
    int switches;
};
class RoutingPending : public SessionFixture, public ::testing::WithParamInterface<PendingCase> {};

TEST_P(RoutingPending, RequestsDuringARoutingGiveOneReplay)
{
    GatedDevices devices;
    RoomSessionController::Services services{hub, scheduler, host, pendingLeave};
    // The session gets a bare pointer, so devices is declared before it and is destroyed after it.
    services.devices = &devices;
    RoomSessionController s(std::move(services));
    // Parks at the closed gate, which keeps the routing flag set while the next three requests
    // arrive.
    auto first = s.routeAudio("test", false);
    ASSERT_TRUE(s.audioRouting());
    auto a = s.routeAudio("device_change", false);
    // The forced request sits between two unforced ones, so its force has to survive the later
    // "resumed" request.
    auto b = s.routeAudio("track_subscribed", GetParam().anyForced);
    auto c = s.routeAudio("resumed", false);
    EXPECT_EQ(devices.listings, 1);
    devices.open = true;
    devices.release();
    ASSERT_TRUE(waitUntil([&] { return !s.audioRouting() && devices.listings == 2; }));
    // Gives a surplus replay time to appear before the exact count below.
    settle();
    EXPECT_EQ(devices.listings, 2);  // exactly one "pending" replay
    // The first routing switches the speaker on, which makes 1. The replay finds the same outputs,
    // so it switches again only if forced: 2 in total, otherwise still 1.
    EXPECT_EQ(devices.switches.size(), GetParam().switches);
    EXPECT_EQ(s.lastSpeakerOn(), std::optional<bool>(true));
}

INSTANTIATE_TEST_SUITE_P(Force, RoutingPending, ::testing::Values(PendingCase{true, 2}, PendingCase{false, 1}));

class AudioTest : public CamFixture {};

TEST_F(AudioTest, AnUnforcedRoutingThatChangesNothingDoesNotSwitch)
{
    RoomSessionController& s = *session;
    await(s.routeAudio("a", false));
    // Even an unforced first routing switches, since no value has been applied yet.
    EXPECT_EQ(devices.speakerphoneSwitches(), 1);
    EXPECT_EQ(s.lastSpeakerOn(), std::optional<bool>(true));
    await(s.routeAudio("b", false));
    EXPECT_EQ(devices.speakerphoneSwitches(), 1);
    await(s.routeAudio("c", true));
    EXPECT_EQ(devices.speakerphoneSwitches(), 2);
    // A headset among the outputs turns the speaker off.
    devices.setDevices({{"out0", "Speakers", MediaDeviceKind::audioOutput},
                        {"hs", "USB Headset", MediaDeviceKind::audioOutput}});
    await(s.routeAudio("d", false));
    EXPECT_EQ(s.lastSpeakerOn(), std::optional<bool>(false));
}

TEST_F(AudioTest, AFailedSwitchKeepsTheLastValueAndIsLogged)
{
    await(session->routeAudio("a", false));
    devices.setDevices({{"hs", "USB Headset", MediaDeviceKind::audioOutput}});
    devices.setFailing(true);
    LogCapture logs;
    await(session->routeAudio("device_change", true));
    // The headset would have turned the speaker off, but the switch failed, so the value stays at
    // true from the first routing.
    EXPECT_EQ(session->lastSpeakerOn(), std::optional<bool>(true));
    // The flag must clear on failure too, or later requests would just queue behind a routing that
    // is over.
    EXPECT_FALSE(session->audioRouting());
    EXPECT_FALSE(logs.lines().filter("🔊 تعذّر توجيه الصوت (device_change): ").isEmpty());
}

TEST_F(AudioTest, TheAppVolumeReachesPresentAndLaterTracks)
{
    auto& a = member("a", "Amal");
    await(a.localParticipant()->setMicrophoneEnabled(true));
    connectAs("me", "Mona");
    // Gives -1 while the participant, publication or track is missing, a value that satisfies none
    // of the waits below, so they keep polling.
    auto volumeOf = [&](const QString& id) -> double {
        auto* p = session->room()->remoteParticipant(id);
        auto* pub = p ? p->publication(kv::room::sfu::TrackSource::microphone) : nullptr;
        return pub && pub->track() ? pub->track()->volume() : -1;
    };
    ASSERT_TRUE(waitUntil([&] { return volumeOf("a") == 1.0; }));
    await(session->setAppVolume(0.3));
    EXPECT_DOUBLE_EQ(volumeOf("a"), 0.3);
    auto& b = member("b", "Badr");
    await(b.localParticipant()->setMicrophoneEnabled(true));
    // Waits for the track to exist at any audible volume; the next line then waits for the app
    // volume to reach it.
    ASSERT_TRUE(waitUntil([&] { return volumeOf("b") > 0; }));
    EXPECT_TRUE(waitUntil([&] { return volumeOf("b") == 0.3; }));
    // Out of range on purpose: 7 is held to the maximum of 1.0.
    await(session->setAppVolume(7));
    EXPECT_DOUBLE_EQ(session->appVolume(), 1.0);
}

// ---------------------------------------------------------------- the device service

class DeviceServiceTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so dir must stay above prefs, and service must stay
    // last because it takes the three before it.
    DeviceServiceTest() : prefs(dir.filePath("prefs.ini")) {}
    QTemporaryDir dir;
    kv::core::Preferences prefs;
    kv::room::sfu::MemoryMediaDevices devices;
    kv::core::NativeHost host;
    AudioDeviceService service{devices, prefs, host};
};

TEST_F(DeviceServiceTest, AppVolumeIsOneUntilSavedAndSavedClamped)
{
    EXPECT_EQ(await(service.loadAppVolume()), 1.0);
    await(service.saveAppVolume(0.3));
    EXPECT_DOUBLE_EQ(await(service.loadAppVolume()), 0.3);
    await(service.saveAppVolume(4));
    // Reads the preferences directly, which shows that 4 was cut to 1.0 on saving and not just on
    // loading.
    EXPECT_EQ(prefs.real("desktop_app_volume_v1"), std::optional<double>(1.0));
}

TEST_F(DeviceServiceTest, SavedDevicesAreRestoredAndAGoneOneIsSkippedAndKept)
{
    devices.setDevices({{"mic1", "Mic", MediaDeviceKind::audioInput}, {"out1", "Out", MediaDeviceKind::audioOutput}});
    await(service.selectInput({"mic1", "Mic", MediaDeviceKind::audioInput}));
    await(service.selectOutput({"out1", "Out", MediaDeviceKind::audioOutput}));
    EXPECT_EQ(prefs.string("desktop_audio_input_v1"), std::optional<QString>("mic1"));
    EXPECT_EQ(prefs.string("desktop_audio_output_v1"), std::optional<QString>("out1"));

    // A second device list and service over the same preferences act as a later start, with mic1
    // still present and out1 replaced by out2.
    kv::room::sfu::MemoryMediaDevices fresh;
    fresh.setDevices({{"mic1", "Mic", MediaDeviceKind::audioInput}, {"out2", "Other", MediaDeviceKind::audioOutput}});
    AudioDeviceService later(fresh, prefs, host);
    await(later.restoreAudioDevices());
    EXPECT_EQ(fresh.audioInputId(), std::optional<QString>("mic1"));
    // The saved out1 is gone, and out2 is not chosen in its place.
    EXPECT_FALSE(fresh.audioOutputId().has_value());
    // The saved id survives the skipped restore, so it is still there for a later one.
    EXPECT_EQ(prefs.string("desktop_audio_output_v1"), std::optional<QString>("out1"));
}

TEST_F(DeviceServiceTest, ChannelCallsSendTheSavedInputOrTheEmptyText)
{
    await(service.setMicVolume(0.5));
    ASSERT_TRUE(host.lastRequest().has_value());
    EXPECT_EQ(host.lastRequest()->channel, "kavelund/audio");
    EXPECT_EQ(host.lastRequest()->method, "setMicVolume");
    // No input has been selected yet, so the request carries an empty device id.
    EXPECT_EQ(host.lastRequest()->arguments.value("deviceId"), QVariant(QString()));
    EXPECT_EQ(await(service.getMicVolume()), std::optional<double>(0.5));
    EXPECT_EQ(host.lastRequest()->arguments.value("deviceId"), QVariant(QString()));

    devices.setDevices({{"mic1", "Mic", MediaDeviceKind::audioInput}});
    await(service.selectInput({"mic1", "Mic", MediaDeviceKind::audioInput}));
    await(service.setMicVolume(2));
    EXPECT_EQ(host.lastRequest()->arguments.value("deviceId"), QVariant(QString("mic1")));
    // The level is limited before it is sent: 2 becomes 1.0.
    EXPECT_EQ(host.lastRequest()->arguments.value("level"), QVariant(1.0));
}

}  // namespace
