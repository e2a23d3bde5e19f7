/*
 * Follows the rocket overlay from opening its clip, through the end timer and a 320 ms fade, to
 * the done report. Most cases use a scripted player, a sound that records its calls and a
 * scheduler moved by hand, so each step can be checked separately. A safety timer at 12000 ms
 * covers players that do not open or do not end. The last case runs the packaged clip with the
 * real player and real time.
 */
#include "cosmetics/effects/RocketOverlay.h"

#include "cosmetics/effects/EffectVideoPlayer.h"
#include "cosmetics/effects/FakeEffectPlayer.h"
#include "core/async/QtScheduler.h"
#include "support/FakeScheduler.h"
#include "support/TestWait.h"

#include <QPointer>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using kv::cosmetics::RocketOverlay;
using kv::cosmetics::SoundPlayer;
using kv::cosmetics::test::FakeEffectPlayer;

namespace {

// Lives in the fixture, not in the sound player, so the counts can still be read after the overlay
// has dropped its player.
struct SoundLog {
    QStringList resources;
    int plays = 0, stops = 0;
};

class RecordingSound final : public SoundPlayer {
public:
    explicit RecordingSound(SoundLog& log) : m_log(log) {}
    void stop() override { ++m_log.stops; }
    void play() override { ++m_log.plays; }
    void dispose() override {}

private:
    SoundLog& m_log;
};

class RocketOverlayTest : public ::testing::Test {
protected:
    // Builds, sizes and starts the overlay in one go, so an open failure has already been handled
    // when this returns. The overlay is a child of the window, and the QPointer turns null if a
    // test deletes it.
    RocketOverlay& open(FakeEffectPlayer::Script script, bool muted = false)
    {
        auto players = [this, script] {
            auto p = std::make_unique<FakeEffectPlayer>(script);
            player = p.get();
            return std::unique_ptr<kv::cosmetics::EffectPlayer>(std::move(p));
        };
        auto sounds = [this](const QString& resource) {
            sound.resources << resource;
            return std::unique_ptr<SoundPlayer>(std::make_unique<RecordingSound>(sound));
        };
        overlay = new RocketOverlay(scheduler, players, sounds, {muted, [this] { ++done; }}, &window);
        overlay->resize(1000, 800);
        overlay->start();
        return *overlay;
    }
    bool armed(std::chrono::milliseconds delay) const
    {
        const auto& all = scheduler.armed();
        return std::find(all.begin(), all.end(), delay) != all.end();
    }
    // Members are destroyed in reverse order, so the scheduler would go before the window and its
    // child overlay. Deleting the overlay here lets it cancel its timers on a live scheduler; a
    // null pointer is fine.
    void TearDown() override { delete overlay.data(); }

    QWidget window;
    kv::test::FakeScheduler scheduler;
    QPointer<RocketOverlay> overlay;
    FakeEffectPlayer* player = nullptr;
    SoundLog sound;
    int done = 0;
};

TEST_F(RocketOverlayTest, AFourSecondClipFadesOutAtItsEndAndReportsAfterTheFade)
{
    RocketOverlay& o = open({4000ms, {180, 320}});
    ASSERT_TRUE(o.ready());
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->file, QString());
    // The end timer is the duration plus 120 ms.
    EXPECT_TRUE(armed(4120ms));
    EXPECT_TRUE(o.showsVideo());
    // The clip stands at its own aspect, as large as fits, centred.
    EXPECT_EQ(o.videoRect(), QRectF(275, 0, 450, 800));

    ASSERT_TRUE(scheduler.fireDelay(4120ms));
    EXPECT_TRUE(o.finishing());
    EXPECT_FALSE(o.showsVideo());
    // The picture goes when the fade starts, but the report waits until it is over.
    EXPECT_EQ(done, 0);
    ASSERT_TRUE(scheduler.fireDelay(320ms));
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(o.closed());
    EXPECT_EQ(scheduler.pending(), 0);
}

TEST_F(RocketOverlayTest, ACompletionBeforeTheEndTimerStartsTheFadeAtOnce)
{
    RocketOverlay& o = open({4000ms, {180, 320}});
    player->complete();
    EXPECT_TRUE(o.finishing());
    EXPECT_FALSE(scheduler.fireDelay(4120ms));  // cancelled
    player->complete();                         // a second report changes nothing
    ASSERT_TRUE(scheduler.fireDelay(320ms));
    EXPECT_EQ(done, 1);
}

TEST_F(RocketOverlayTest, TheScrimFadesWithTheClock)
{
    // A start time other than zero shows that the fade counts from the opening, not from the
    // clock's origin.
    scheduler.setNowMs(1000);
    RocketOverlay& o = open({4000ms, {180, 320}});
    EXPECT_DOUBLE_EQ(o.fade(), 0);
    scheduler.advance(160ms);
    // The fade in takes 320 ms, so 160 ms is half. At 560 ms the value is held at 1, and 80 ms
    // into the fade out it is 1 - 80/320 = 0.75.
    EXPECT_DOUBLE_EQ(o.fade(), 0.5);
    scheduler.advance(400ms);
    EXPECT_DOUBLE_EQ(o.fade(), 1);
    player->complete();
    scheduler.advance(80ms);
    EXPECT_DOUBLE_EQ(o.fade(), 0.75);
}

TEST_F(RocketOverlayTest, AnOpenFailureClosesAtOnceWithoutAFade)
{
    RocketOverlay& o = open({4000ms, {180, 320}, true});
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(o.closed());
    EXPECT_FALSE(o.ready());
    EXPECT_FALSE(armed(320ms));
    EXPECT_EQ(sound.plays, 0);
    EXPECT_EQ(scheduler.pending(), 0);
}

TEST_F(RocketOverlayTest, TheSafetyTimerClosesAPlayerThatNeverStarted)
{
    RocketOverlay& o = open({4000ms, {180, 320}, false, true});
    EXPECT_FALSE(o.ready());
    // With no opened clip the safety timer closes directly, without the fade that a playing clip
    // gets.
    ASSERT_TRUE(scheduler.fireDelay(12000ms));
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(o.closed());
    player->releaseOpen();  // a late open changes nothing
    EXPECT_FALSE(o.ready());
    EXPECT_EQ(done, 1);
}

TEST_F(RocketOverlayTest, ThePlayerStuckPlayingWithoutADurationIsFinishedByTheSafetyTimer)
{
    RocketOverlay& o = open({0ms, {180, 320}});
    ASSERT_TRUE(o.ready());
    // A duration of zero must not be taken as a real length, which would end the clip after 120
    // ms.
    EXPECT_FALSE(armed(120ms));  // no end timer without a duration
    ASSERT_TRUE(scheduler.fireDelay(12000ms));
    EXPECT_TRUE(o.finishing());
    ASSERT_TRUE(scheduler.fireDelay(320ms));
    EXPECT_EQ(done, 1);
}

TEST_F(RocketOverlayTest, TheSoundPlaysUnlessMutedAndAMutedClipIsSilent)
{
    open({4000ms, {180, 320}});
    EXPECT_EQ(sound.resources, QStringList{QStringLiteral(":/royal/rocket.wav")});
    EXPECT_EQ(sound.plays, 1);
    EXPECT_FALSE(player->muted);
    player->complete();
    scheduler.fireDelay(320ms);
    EXPECT_EQ(sound.stops, 1);  // closing stops it

    // The first overlay goes before the log is reset, so what its removal records does not leak
    // into the second half. It also has to go because open() is about to replace the only pointer
    // that TearDown() deletes.
    delete overlay.data();
    sound = {};
    open({4000ms, {180, 320}}, true);
    // A muted overlay does not even ask for a sound player.
    EXPECT_TRUE(sound.resources.isEmpty());
    EXPECT_EQ(sound.plays, 0);
    EXPECT_TRUE(player->muted);
}

TEST_F(RocketOverlayTest, RemovalReportsNothingAndCancelsEveryTimer)
{
    open({4000ms, {180, 320}});
    delete overlay.data();
    EXPECT_EQ(scheduler.pending(), 0);
    EXPECT_EQ(done, 0);
}

TEST_F(RocketOverlayTest, TheSafetyTimerLeavesAPlayingClipWithAnEndAlone)
{
    // The end timer stands at 20120 ms, after the safety timer. A clip that is playing and has a
    // known end is left to finish, unlike the one without a duration.
    RocketOverlay& o = open({20000ms, {180, 320}});
    ASSERT_TRUE(scheduler.fireDelay(12000ms));
    EXPECT_FALSE(o.finishing());
    EXPECT_EQ(done, 0);
}

TEST(RocketOverlayAsset, ThePackagedClipPlaysToItsEnd)
{
    QWidget window;
    window.resize(640, 480);
    kv::core::QtScheduler scheduler;
    int done = 0;
    // The sound factory may be empty because the overlay is muted and does not ask for one.
    auto* o = new RocketOverlay(scheduler, kv::cosmetics::EffectVideoPlayer::factory(), {}, {true, [&] { ++done; }},
                                &window);
    o->setGeometry(window.rect());
    o->start();
    bool sawVideo = false;
    ASSERT_TRUE(kv::test::waitUntil(
        [&] {
            // Sampled on each poll, since the picture is already hidden by the time done is
            // reported.
            sawVideo = sawVideo || o->showsVideo();
            return done == 1;
        },
        20000ms));
    EXPECT_TRUE(sawVideo);
    // Deleted by hand, because the scheduler was declared after the window and would otherwise be
    // gone before the window deletes its child.
    delete o;
}

}  // namespace
