/*
 * Checks the two classes that serve device lists from a DeviceSource: media::MediaDevices, which
 * filters by kind, and SystemMediaDevices, which also keeps the selected input and output. A fake
 * source lets a test swap the list while the object under test is running, and signal spies count
 * what is reported. One test uses the machine's own devices and so checks only the form of the
 * entries.
 */
#include "room/sfu/media/DeviceSource.h"
#include "room/sfu/media/MediaDevices.h"
#include "room/sfu/media/SystemMediaDevices.h"
#include "room/sfu/SfuError.h"
#include "support/TestWait.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace kv::room::sfu::media;

namespace {

// A device source under the test's control.
class FakeDeviceSource final : public DeviceSource {
public:
    // Assigning this directly emits nothing, which suits the list a test starts with.
    QList<MediaDevice> list;
    [[nodiscard]] QList<MediaDevice> devices() const override { return list; }
    void replace(QList<MediaDevice> next)
    {
        // The list is in place before the signal goes out, so a listener that calls devices() from
        // its slot sees the new one.
        list = std::move(next);
        Q_EMIT changed();
    }
};

// Each id begins with its kind and a colon, the same form the system monitor test demands.
const MediaDevice kMic{QStringLiteral("audioinput:mic-1"), QStringLiteral("USB Microphone"), QStringLiteral("audioinput")};
const MediaDevice kSpeaker{QStringLiteral("audiooutput:out-1"), QStringLiteral("Speakers"), QStringLiteral("audiooutput")};
const MediaDevice kHeadset{QStringLiteral("audiooutput:out-2"), QStringLiteral("USB Headset"), QStringLiteral("audiooutput")};
const MediaDevice kCamera{QStringLiteral("videoinput:cam-1"), QStringLiteral("Webcam"), QStringLiteral("videoinput")};

TEST(MediaDevicesTest, ListsByKindAndReportsChanges)
{
    auto owned = std::make_unique<FakeDeviceSource>();
    // Ownership moves to the object under test below. This pointer stays usable only as long as
    // that object lives.
    FakeDeviceSource* source = owned.get();
    source->list = {kMic, kSpeaker, kCamera};
    MediaDevices devices(std::move(owned));
    QSignalSpy changed(&devices, &MediaDevices::devicesChanged);

    EXPECT_EQ(devices.byKind(QStringLiteral("audioinput")), QList<MediaDevice>{kMic});
    EXPECT_EQ(devices.byKind(QStringLiteral("audiooutput")), QList<MediaDevice>{kSpeaker});
    EXPECT_EQ(devices.byKind(QStringLiteral("videoinput")), QList<MediaDevice>{kCamera});
    EXPECT_TRUE(devices.byKind(QStringLiteral("other")).isEmpty());

    source->replace({kMic, kSpeaker, kHeadset});
    // The swap adds a headset and removes the camera, yet it is reported once, not once per
    // device.
    EXPECT_EQ(changed.count(), 1);
    // The order of the source is kept. The outer parentheses are needed because the macro would
    // otherwise split its arguments at the comma inside the braces.
    EXPECT_EQ(devices.byKind(QStringLiteral("audiooutput")), (QList<MediaDevice>{kSpeaker, kHeadset}));
    EXPECT_TRUE(devices.byKind(QStringLiteral("videoinput")).isEmpty());
}

TEST(MediaDevicesTest, SystemMonitorStartsAndListsOnlyKnownKinds)
{
    // On a machine without sound or cameras the list may be empty; whatever it holds has a kind.
    MediaDevices devices;
    for (const MediaDevice& d : devices.all()) {
        EXPECT_TRUE(d.kind == QLatin1String("audioinput") || d.kind == QLatin1String("audiooutput") ||
                    d.kind == QLatin1String("videoinput"))
            << d.kind.toStdString();
        EXPECT_TRUE(d.deviceId.startsWith(d.kind + QLatin1Char(':')));
    }
}

TEST(MediaDevicesTest, RoomServiceListsByKindAndSelectsOnlyListedDevices)
{
    using kv::test::await;
    namespace sfu = kv::room::sfu;
    auto owned = std::make_unique<FakeDeviceSource>();
    FakeDeviceSource* source = owned.get();
    source->list = {kMic, kSpeaker, kHeadset, kCamera};
    SystemMediaDevices devices(std::move(owned));
    // The qualifier matters: the using directive above also brings in a MediaDevices from the
    // media namespace, and this signal is taken from the room's own class.
    QSignalSpy changed(&devices, &sfu::MediaDevices::devicesChanged);
    QSignalSpy input(&devices, &SystemMediaDevices::audioInputChanged);
    QSignalSpy output(&devices, &SystemMediaDevices::audioOutputChanged);

    const auto outputs = await(devices.devices(sfu::MediaDeviceKind::audioOutput));
    ASSERT_EQ(outputs.size(), 2);
    EXPECT_EQ(outputs[1].deviceId, kHeadset.deviceId);
    // The source names kinds by string, and the service hands them out as enum values:
    // "audiooutput" becomes audioOutput.
    EXPECT_EQ(outputs[1].kind, sfu::MediaDeviceKind::audioOutput);
    EXPECT_EQ(await(devices.devices(sfu::MediaDeviceKind::videoInput)).size(), 1);

    await(devices.selectAudioOutput(outputs[1]));
    // Selecting the current device again is accepted but emits no second signal.
    await(devices.selectAudioOutput(outputs[1]));
    EXPECT_EQ(output.count(), 1);
    EXPECT_EQ(devices.audioOutputId(), kHeadset.deviceId);
    // An injected list has no GStreamer devices behind it: the system's default plays.
    EXPECT_EQ(devices.playoutSink().kind, PlayoutSink::Kind::SystemDefault);

    await(devices.selectAudioInput(sfu::MediaDevice{kMic.deviceId, kMic.label, sfu::MediaDeviceKind::audioInput}));
    EXPECT_EQ(input.count(), 1);
    // A device that is not listed, or of the wrong kind, is refused and changes nothing.
    EXPECT_THROW(await(devices.selectAudioInput(
                     sfu::MediaDevice{QStringLiteral("audioinput:gone"), QString(), sfu::MediaDeviceKind::audioInput})),
                 sfu::SfuError);
    // This id is in the list, but as an input, so asking for it as an output fails just like an
    // unknown id.
    EXPECT_THROW(await(devices.selectAudioOutput(
                     sfu::MediaDevice{kMic.deviceId, kMic.label, sfu::MediaDeviceKind::audioOutput})),
                 sfu::SfuError);
    // Both refusals leave the earlier microphone selected, and no further signal was sent.
    EXPECT_EQ(devices.audioInputId(), kMic.deviceId);
    EXPECT_EQ(input.count(), 1);

    source->replace({kSpeaker});
    // The count runs from the start of the test, so this also shows that the selections above did
    // not report a changed list.
    EXPECT_EQ(changed.count(), 1);
}

}  // namespace
