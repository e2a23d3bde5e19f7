/*
 * Drives the entry video overlay without a real clock, download or decoder. A started overlay asks
 * Files for a path, then asks the factory for a player, opens it and arms its timers on the fake
 * scheduler; the tests step through that chain by firing timers, holding the download or
 * completing the player. The fixture keeps a plain pointer to the newest player and counts players
 * made and done reports. Those counters run on when one test builds several overlays.
 */
#include "cosmetics/effects/EntryEffectOverlay.h"

#include "cosmetics/effects/FakeEffectPlayer.h"
#include "support/FakeScheduler.h"

#include <gtest/gtest.h>

#include <coroutine>

namespace kv::cosmetics {
namespace {

using std::chrono::milliseconds;
using test::FakeEffectPlayer;

// A file source the test answers: either at once, or when it releases the download.
class Files {
public:
    bool hold = false;
    // Without a value it plays the part of a failed download.
    std::optional<QString> answer = QStringLiteral("/cache/e_1.mp4");
    int asked = 0;

    EntryEffectOverlay::FileSource source()
    {
        // Not a coroutine lambda: its captures die with the overlay, the member's frame does not.
        return [this](QString) { return answerLater(); };
    }
    QCoro::Task<std::optional<QString>> answerLater()
    {
        // Counted before the wait, so a held request is included.
        ++asked;
        if (hold)
            co_await Gate{this};
        co_return answer;
    }
    void release()
    {
        // The handle is cleared before resuming, so the resumed code finds the slot free and a
        // second release() does nothing.
        if (auto h = std::exchange(m_waiting, nullptr))
            h.resume();
    }

private:
    // Suspends on each await and keeps one handle, so a second held request would overwrite the
    // first.
    struct Gate {
        Files* f;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) { f->m_waiting = h; }
        void await_resume() const noexcept {}
    };
    std::coroutine_handle<> m_waiting;
};

class EntryEffectOverlayTest : public ::testing::Test {
protected:
    // Builds the overlay but does not start it, which lets a test set up its state first. The
    // factory runs later, from start() or after the download, so it holds its own copy of the
    // script.
    std::unique_ptr<EntryEffectOverlay> overlay(std::optional<int> entryMs, FakeEffectPlayer::Script script,
                                                QString url = QStringLiteral("https://cdn.example.com/e/1.mp4"))
    {
        EffectPlayerFactory players = [this, script] {
            auto p = std::make_unique<FakeEffectPlayer>(script);
            // Ownership goes to the overlay with the return value; this pointer is valid only as
            // long as the overlay keeps the player.
            player = p.get();
            ++made;
            return p;
        };
        auto o = std::make_unique<EntryEffectOverlay>(
            scheduler, files.source(), players,
            EntryEffectOverlay::Params{url, entryMs, true, [this] { ++done; }});
        o->resize(400, 300);
        return o;
    }

    kv::test::FakeScheduler scheduler;
    Files files;
    FakeEffectPlayer* player = nullptr;
    int made = 0;
    int done = 0;
};

// The end timer is entryMs plus 150, as in 3000 to 3150; without a positive entryMs it is the
// duration plus 150, as in 6400 to 6550, and with neither there is none. The fallback looks at
// entryMs alone: 4000 more than it, so 7000 for 3000 and 4000 for 0, or 9000 if it is absent.
struct TimingCase {
    const char* what;
    std::optional<int> entryMs;
    int durationMs;
    std::optional<int> endTimer;
    int fallback;
};

class EntryEffectTimingTest : public EntryEffectOverlayTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(EntryEffectTimingTest, ArmsTheEndAndFallbackTimes)
{
    const auto& c = GetParam();
    auto o = overlay(c.entryMs, {milliseconds(c.durationMs), QSizeF(720, 1280)});
    o->start();
    ASSERT_TRUE(o->ready());
    std::vector<milliseconds> expected;
    if (c.endTimer)
        expected.push_back(milliseconds(*c.endTimer));
    expected.push_back(milliseconds(c.fallback));
    // Compares the order as well: the end timer is armed before the fallback.
    EXPECT_EQ(scheduler.armed(), expected);
    EXPECT_TRUE(player->muted);
    ASSERT_TRUE(scheduler.fireNext());
    if (c.endTimer) {
        EXPECT_EQ(done, 1);
        // Ending must also cancel the fallback, or it would fire on a finished overlay.
        EXPECT_EQ(scheduler.pending(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Edges, EntryEffectTimingTest,
                         ::testing::Values(TimingCase{"entryMs 3000, 8 s video", 3000, 8000, 3150, 7000},
                                           TimingCase{"no entryMs, 6.4 s video", std::nullopt, 6400, 6550, 9000},
                                           TimingCase{"entryMs 0 uses the duration", 0, 2500, 2650, 4000},
                                           TimingCase{"no time at all", std::nullopt, 0, std::nullopt, 9000}));

TEST_F(EntryEffectOverlayTest, AStuckPlayerIsCheckedAgainAndEndedAfterAll)
{
    auto o = overlay(std::nullopt, {milliseconds(0), QSizeF(10, 10)});
    o->start();
    // The fallback only ends a player that has stopped. This one has no duration and still reports
    // playing, so the overlay goes on checking; this first firing is not among the checks counted
    // below.
    ASSERT_TRUE(scheduler.fireDelay(milliseconds(9000)));
    EXPECT_EQ(done, 0);  // still playing
    int checks = 0;
    while (scheduler.fireNext())
        ++checks;
    EXPECT_EQ(done, 1);
    EXPECT_EQ(checks, 8);  // every 4 s, the last at 30 s
}

TEST_F(EntryEffectOverlayTest, AStoppedPlayerAtTheFallbackEnds)
{
    auto o = overlay(std::nullopt, {milliseconds(0), QSizeF(10, 10)});
    o->start();
    player->complete();
    EXPECT_EQ(done, 1);
    // The result is ignored because completion may have left nothing armed.
    scheduler.fireNext();
    EXPECT_EQ(done, 1);
}

TEST_F(EntryEffectOverlayTest, OnDoneOnceWhateverRaces)
{
    auto o = overlay(3000, {milliseconds(8000), QSizeF(10, 10)});
    o->start();
    player->complete();
    while (scheduler.fireNext()) {
    }
    // The player is used after the done report, so the overlay must keep the object until it is
    // itself destroyed.
    player->complete();
    EXPECT_EQ(done, 1);
}

TEST_F(EntryEffectOverlayTest, NoFileOrEmptyUrlOrOpenErrorEndsAtOnce)
{
    {
        auto o = overlay(3000, {}, QString());
        o->start();
        EXPECT_EQ(done, 1);
        // An empty address ends the overlay before the file source is asked.
        EXPECT_EQ(files.asked, 0);
    }
    {
        files.answer.reset();
        auto o = overlay(3000, {});
        o->start();
        // The fixture is shared by the three blocks, so done climbs from 1 to 3.
        EXPECT_EQ(done, 2);
        EXPECT_EQ(made, 0);
    }
    {
        files.answer = QStringLiteral("/cache/e_2.mp4");
        auto o = overlay(3000, {.openFails = true});
        o->start();
        EXPECT_EQ(done, 3);
        EXPECT_EQ(scheduler.pending(), 0);
        EXPECT_FALSE(o->showsVideo());
    }
}

TEST_F(EntryEffectOverlayTest, RemovedDuringTheDownloadMakesNoPlayerAndNoDone)
{
    files.hold = true;
    auto o = overlay(3000, {milliseconds(8000), QSizeF(10, 10)});
    o->start();
    o.reset();
    // The download resumes after its overlay has gone. What follows the await must notice this
    // before it touches the overlay or makes a player.
    files.release();
    EXPECT_EQ(made, 0);
    EXPECT_EQ(done, 0);
}

TEST_F(EntryEffectOverlayTest, RemovedDuringTheOpenDisposesThePlayerAndNoDone)
{
    auto o = overlay(3000, {milliseconds(8000), QSizeF(10, 10), false, true});
    o->start();
    ASSERT_TRUE(player);
    FakeEffectPlayer* p = player;
    (void)p;
    // The open is still held. Disposing the fake resumes it and makes it throw, and that late
    // failure must not come out as a done report or a new timer.
    o.reset();
    EXPECT_EQ(done, 0);
    EXPECT_EQ(scheduler.pending(), 0);
}

TEST_F(EntryEffectOverlayTest, CoversTheRoomOnlyOnceThePictureHasASize)
{
    auto none = overlay(3000, {milliseconds(8000), QSizeF(0, 0)});
    none->start();
    // Being ready means the open succeeded; a picture of 0 by 0 still has nothing to show.
    EXPECT_TRUE(none->ready());
    EXPECT_FALSE(none->showsVideo());
    auto o = overlay(3000, {milliseconds(8000), QSizeF(720, 1280)});
    o->start();
    EXPECT_TRUE(o->showsVideo());
    EXPECT_TRUE(o->testAttribute(Qt::WA_TransparentForMouseEvents));
    // 720x1280 covering 400x300: scaled to the width, cropped top and bottom, centred.
    const QRectF r = o->videoRect();
    // The larger of 400/720 and 300/1280 is the scale, 0.5556, so the height is 1280 * 0.5556 =
    // 711.11 and about 205.56 px stick out above and below.
    EXPECT_DOUBLE_EQ(r.width(), 400);
    EXPECT_NEAR(r.height(), 711.11, 0.01);
    EXPECT_NEAR(r.center().y(), 150, 0.01);
}

}  // namespace
}  // namespace kv::cosmetics
