/*
 * Checks that the audio probe turns song bytes into whole seconds, or into nothing when no length
 * can be found. The first tests decode generated song files with the probe's default player. The
 * others hand it a factory for a scripted player that reports a length at load, by a later event,
 * or not at all, and that logs its calls. That log also shows which MIME type was chosen and that
 * the player was disposed of.
 */
#include "RoomMusic.h"
#include "music/AudioProbe.h"
#include "music/RecordingAudioPlayer.h"
#include "support/TestWait.h"

#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// If the file can't be opened the failure names it and the bytes come back empty, so the duration
// check in the caller fails as well.
QByteArray song(const char* file)
{
    QFile f(standin::RoomMusic::songsDir() + QLatin1Char('/') + QLatin1String(file));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file;
    return f.readAll();
}

TEST(AudioProbeTest, AGeneratedThreeSecondOggMeasuresThreeSeconds)
{
    EXPECT_EQ(await(music::probeAudioDuration(song("sama-3.ogg"), QStringLiteral("ogg"))), 3);
}

TEST(AudioProbeTest, AGeneratedSixSecondMp3MeasuresSixSeconds)
{
    EXPECT_EQ(await(music::probeAudioDuration(song("sama-1.mp3"), QStringLiteral("mp3"))), 6);
}

TEST(AudioProbeTest, AConstantRateMp3WithoutALengthInItsHeaderIsMeasured)
{
    // The length has to be worked out from the data, as the header gives none.
    EXPECT_EQ(await(music::probeAudioDuration(song("plain-2.mp3"), QStringLiteral("mp3"))), 4);
}

TEST(AudioProbeTest, JunkHasNoPlayingTime)
{
    QByteArray junk(64 * 1024, '\0');
    // A fixed pattern of bytes from 0 to 250, starting 0, 138, 25, so every run probes the same
    // data. The largest product, 65535 * 7919, still fits an int.
    for (int i = 0; i < junk.size(); ++i)
        junk[i] = char((i * 7919) % 251);
    EXPECT_EQ(await(music::probeAudioDuration(junk, QStringLiteral("mp3"))), std::nullopt);
    // Empty input gives the same answer as junk, not a length of zero.
    EXPECT_EQ(await(music::probeAudioDuration(QByteArray(), QStringLiteral("mp3"))), std::nullopt);
}

// On a player that reports as the scenario says.
struct ProbeCase {
    const char* name;
    // What durationMs() answers throughout; none means the probe has to wait for the event.
    std::optional<qint64> durationAtLoad;
    std::optional<qint64> durationEvent;  // sent shortly after the load; none: never
    bool failLoad;
    std::optional<int> expected;
};

class AudioProbeReports : public ::testing::TestWithParam<ProbeCase> {};

// Plays one ProbeCase to the probe. Script and call log must be set before use, since setSource()
// writes through the log pointer, which starts out null.
class ScriptedPlayer final : public core::AudioPlayer {
public:
    ProbeCase script;
    QStringList* calls = nullptr;
    QCoro::Task<> setAudioContext(core::AudioContext) override { co_return; }
    QCoro::Task<> setSource(core::AudioSource source) override
    {
        *calls << QStringLiteral("source ") + source.mimeType;
        // Thrown inside a coroutine, so it reaches the probe when it awaits the load.
        if (script.failLoad)
            throw std::runtime_error("not audio");
        // The delay lets setSource() return first, so the length arrives as a separate event. With
        // the player as context, the timer is dropped if the player is destroyed earlier.
        if (script.durationEvent)
            QTimer::singleShot(10, this, [this] {
                Q_EMIT durationChanged(*script.durationEvent);
                Q_EMIT completed();
            });
        co_return;
    }
    QCoro::Task<> resume() override { co_return; }
    QCoro::Task<> play(core::AudioSource) override { co_return; }
    QCoro::Task<> pause() override { co_return; }
    QCoro::Task<> seek(qint64) override { co_return; }
    [[nodiscard]] std::optional<qint64> durationMs() const override { return script.durationAtLoad; }
    [[nodiscard]] State state() const override { return State::paused; }
    QCoro::Task<> dispose() override
    {
        *calls << QStringLiteral("dispose");
        co_return;
    }
};

TEST_P(AudioProbeReports, GivesWholeSecondsOrNone)
{
    QStringList calls;
    const ProbeCase c = GetParam();
    // The probe owns the player it gets, which is gone once the probe is done. The log therefore
    // lives in the test.
    auto players = [&]() -> std::unique_ptr<core::AudioPlayer> {
        auto p = std::make_unique<ScriptedPlayer>();
        p->script = c;
        p->calls = &calls;
        return p;
    };
    // A whole file name is passed where the probe expects a bare extension, so it falls back to
    // audio/mpeg.
    EXPECT_EQ(await(music::probeAudioDuration(QByteArray("x"), QStringLiteral("Song.M4A"), players)), c.expected);
    // Holds for every case, including the failed load: one source, then one dispose.
    EXPECT_EQ(calls, (QStringList{"source audio/mpeg", "dispose"}));
}

// Milliseconds are cut, not rounded: 245,900 gives 245. A zero known at load counts as a length of
// 0, while a zero sent by event counts as none. The case without an event lasts until the probe
// gives up waiting.
INSTANTIATE_TEST_SUITE_P(Music, AudioProbeReports,
                         ::testing::Values(ProbeCase{"KnownAtLoad", 245'900, std::nullopt, false, 245},
                                           ProbeCase{"ZeroAtLoadIsSentAsZero", 0, std::nullopt, false, 0},
                                           ProbeCase{"ByEvent", std::nullopt, 361'000, false, 361},
                                           ProbeCase{"ZeroByEventIsNone", std::nullopt, 0, false, std::nullopt},
                                           ProbeCase{"NoEventWithinFourSecondsIsNone", std::nullopt, std::nullopt,
                                                     false, std::nullopt},
                                           ProbeCase{"LoadFailsIsNone", std::nullopt, std::nullopt, true, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AudioProbeTest, TheExtensionChoosesTheMimeType)
{
    QStringList calls;
    auto players = [&]() -> std::unique_ptr<core::AudioPlayer> {
        auto p = std::make_unique<ScriptedPlayer>();
        // The length is known at load, so neither probe has to wait for an event.
        p->script = ProbeCase{"", 1000, std::nullopt, false, 1};
        p->calls = &calls;
        return p;
    };
    (void)await(music::probeAudioDuration(QByteArray("x"), QStringLiteral("M4A"), players));
    (void)await(music::probeAudioDuration(QByteArray("x"), QStringLiteral("ogg"), players));
    // Upper-case "M4A" is recognised too. Each probe builds its own player and disposes of it
    // before the next one starts.
    EXPECT_EQ(calls, (QStringList{"source audio/mp4", "dispose", "source audio/ogg", "dispose"}));
}

}  // namespace
}  // namespace kv::test
