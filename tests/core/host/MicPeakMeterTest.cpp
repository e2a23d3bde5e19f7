/*
 * Drives the audio channel of NativeHost through invoke(), with a GStreamer test source in place
 * of the microphone and a fake scheduler in place of real time. The peak is polled until a reading
 * exists, then compared with a level, and the list of requested device ids shows how often a
 * source was opened. A second case checks that volume levels are stored per device and that bad
 * calls fail.
 */
#include "core/host/NativeHost.h"
#include "support/FakeScheduler.h"
#include "support/TestWait.h"

#include <gst/gst.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace kv;
using namespace std::chrono_literals;

// A live tone or live silence in place of the microphone.
GstElement* testSource(bool tone)
{
    // A null name lets GStreamer pick a unique one. The property list below has to end with a null
    // pointer.
    GstElement* src = gst_element_factory_make("audiotestsrc", nullptr);
    g_object_set(src, "is-live", TRUE, "volume", 0.5, nullptr);
    // The source plays a sine tone unless told otherwise, so only the silent case needs a wave.
    // Setting it by name avoids depending on the enum's number.
    if (!tone)
        gst_util_set_object_arg(G_OBJECT(src), "wave", "silence");
    return src;
}

struct PeakCase {
    bool tone;
    bool above;
};

class MicPeak : public ::testing::TestWithParam<PeakCase> {};

TEST_P(MicPeak, ATestToneReadsAboveMinus30DbAndSilenceBelow)
{
    test::FakeScheduler scheduler;
    // The ids are collected on each call of the source factory, so the length of this list is the
    // number of sources made.
    QStringList asked;
    core::NativeHost host(&scheduler, [&](const QString& id) {
        asked << id;
        return testSource(GetParam().tone);
    });
    const QVariantMap args{{"deviceId", QString()}};
    // A negative peak means that there is no reading yet. Starting at -1 and polling until the
    // value is 0 or more also lets silence, which may read exactly 0, end the wait.
    double peak = -1;
    ASSERT_TRUE(test::waitUntil([&] {
        peak = test::await(host.invoke("kavelund/audio", "getMicPeak", args)).toDouble();
        return peak >= 0;
    }));
    // Turns -30 dB into a linear amplitude: 10 to the power -1.5, about 0.032.
    const double bar = std::pow(10.0, -30.0 / 20.0);
    EXPECT_EQ(peak > bar, GetParam().above) << peak;
    EXPECT_LE(peak, 1.0);
    // One monitor for all those readings, on the default input.
    EXPECT_EQ(asked, QStringList{QString()});
    // Two seconds without a reading stop it; the next reading starts it again.
    ASSERT_TRUE(scheduler.fireDelay(2000ms));
    (void)test::await(host.invoke("kavelund/audio", "getMicPeak", args));
    EXPECT_EQ(asked.size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Sources, MicPeak, ::testing::Values(PeakCase{true, true}, PeakCase{false, false}));

TEST(MicLevel, IsKeptPerDeviceAndClamped)
{
    core::NativeHost host;
    (void)test::await(host.invoke("kavelund/audio", "setMicVolume", {{"deviceId", "mic-a"}, {"level", 1.7}}));
    (void)test::await(host.invoke("kavelund/audio", "setMicVolume", {{"deviceId", "mic-b"}, {"level", 0.25}}));
    // The level 1.7 was cut to 1.0, and setting mic-b afterwards did not touch mic-a.
    EXPECT_EQ(test::await(host.invoke("kavelund/audio", "getMicVolume", {{"deviceId", "mic-a"}})).toDouble(), 1.0);
    EXPECT_EQ(test::await(host.invoke("kavelund/audio", "getMicVolume", {{"deviceId", "mic-b"}})).toDouble(), 0.25);
    // A level that is text is an error, unlike a number out of range, which is clamped.
    EXPECT_THROW((void)test::await(host.invoke("kavelund/audio", "setMicVolume", {{"deviceId", "x"}, {"level", "loud"}})),
                 std::runtime_error);
    EXPECT_THROW((void)test::await(host.invoke("kavelund/audio", "nope", {})), std::runtime_error);
}

}  // namespace
