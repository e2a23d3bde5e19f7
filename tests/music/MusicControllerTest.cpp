/*
 * Drives MusicController through a table of scenarios and compares the exact calls it makes on a
 * recording player. Each scenario feeds in shared state, either as a server message or directly,
 * and may move a fake clock, end tracks, change mute and microphone state, or hold and fail player
 * calls. The controller answers with play, pause and seek, and takes the seek position from the
 * difference between the clock and the shared start time. Two separate tests cover change signals
 * and the rule that only one playlist fetch runs at a time.
 */
#include "music/MusicController.h"
#include "music/NowPlaying.h"
#include "music/RecordingAudioPlayer.h"
#include "room/QStringPrinter.h"
#include "support/TestWait.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <qcoro/qcorotimer.h>

#include <gtest/gtest.h>

#include <functional>

namespace kv::test {
namespace {

using music::MusicController;
using music::MusicTrack;
using music::NowPlaying;

// The clock's starting time in milliseconds. Start times are written as offsets from it, so kNow -
// 90000 is a track that began 90 seconds ago.
constexpr qint64 kNow = 1'800'000'000'000;
// Has to stay above the scenario table, which copies it into the expected calls during static
// initialisation.
const QString U = QStringLiteral("http://127.0.0.1:1/media/music/seven.mp3");

// The address follows from the id, so track("a").url ends in "a.mp3" and the expected calls can be
// built from the id alone.
MusicTrack track(const char* id)
{
    return MusicTrack{QString::fromLatin1(id), QStringLiteral("http://127.0.0.1:1/media/music/") + QLatin1String(id) +
                                                   QStringLiteral(".mp3"),
                      std::nullopt, std::nullopt};
}

// One controller on a recording player and a clock the scenario moves.
struct Harness {
    qint64 now = kNow;
    // Owned by the controller. Scenarios read the call log through it even after dispose(), so it
    // relies on the controller keeping the object until it is destroyed itself.
    RecordingAudioPlayer* player = nullptr;
    std::unique_ptr<MusicController> controller;
    QList<QList<MusicTrack>> lists;  // what the loader answers, one per fetch; an empty list when none is left
    int fetches = 0;
    bool failFetch = false;

    Harness()
    {
        auto p = std::make_unique<RecordingAudioPlayer>();
        // Taken before the move below, which leaves p empty.
        player = p.get();
        // The clock and the loader capture this, so a Harness must stay where it was built. In
        // return a change to now is seen at the next reading, with nothing to notify.
        controller = std::make_unique<MusicController>(std::move(p), [this] { return now; });
        controller->setPlaylistLoader([this]() -> QCoro::Task<QList<MusicTrack>> {
            ++fetches;
            if (failFetch)
                throw std::runtime_error("music: 500");
            // Lists are used up from the front, which lets a scenario answer a second fetch
            // differently from the first.
            co_return lists.isEmpty() ? QList<MusicTrack>() : lists.takeFirst();
        });
    }
    // As the room page passes a server message on.
    void message(const char* json, bool micBusy = false)
    {
        const QJsonDocument doc = QJsonDocument::fromJson(json);
        // A message such as "null" isn't an object and becomes an empty optional.
        // NowPlaying::read() must still give a state for it, which is how music gets cleared.
        const std::optional<QVariantMap> map =
            doc.isObject() ? std::optional<QVariantMap>(doc.object().toVariantMap()) : std::nullopt;
        const std::optional<NowPlaying> np = NowPlaying::read(map);
        // ASSERT only leaves this helper; the scenario that called it goes on.
        ASSERT_TRUE(np) << json;
        await(controller->setNowPlaying(micBusy, np->playing, np->startedAt, np->trackId, np->url));
    }
    // Skips the JSON parsing and sets a playing state with the microphone free.
    void start(const QString& id, const QString& url, qint64 startedAt)
    {
        await(controller->setNowPlaying(false, true, startedAt, id, url));
    }
    // The condition is never true, so this just runs the event loop for 20 ms and lets coroutines
    // that nobody awaits finish.
    void settle() { (void)waitUntil([] { return false; }, std::chrono::milliseconds(20)); }
};

// A scenario passes when its calls match exactly, in order and number. The check on the
// controller's state is optional and does nothing by default.
struct Scenario {
    const char* name;
    std::function<void(Harness&)> steps;
    QStringList calls;
    std::function<void(const MusicController&)> check = [](const MusicController&) {};
};

// Replaces every capital U, not just the placeholder, so the JSON passed in must contain no other
// one.
QString withU(const char* json)
{
    return QString::fromUtf8(json).replace(QStringLiteral("U"), U);
}

class MusicControllerScenario : public ::testing::TestWithParam<Scenario> {};

TEST_P(MusicControllerScenario, DrivesThePlayerAsTheStateSays)
{
    Harness h;
    GetParam().steps(h);
    // Steps such as reportCompleted() start work that isn't awaited, so the log is compared only
    // after this.
    h.settle();
    EXPECT_EQ(h.player->calls, GetParam().calls);
    GetParam().check(*h.controller);
}

// In every list "context" comes first because the player is configured before its first use, and
// it is repeated only if that failed. A seek follows a play only when the track is well under way:
// 800 ms behind starts at zero, 1001 ms behind seeks. A start time in the future also starts at
// zero.
const Scenario kScenarios[] = {
    {"MessageWithoutPlayingPlaysFromTheSharedPosition",
     [](Harness& h) {
         // The message has no "playing" field, and a track that is named without one counts as
         // playing.
         const QByteArray json = withU(R"({"trackId": "7", "url": "U", "startedAt": )").toUtf8() +
                                 QByteArray::number(kNow - 90000) + "}";
         h.message(json.constData());
     },
     {"context", "play " + U, "seek 90000"},
     [](const MusicController& c) {
         EXPECT_TRUE(c.playing());
         EXPECT_EQ(c.trackId(), QStringLiteral("7"));
         EXPECT_EQ(c.startedAt(), kNow - 90000);
         EXPECT_TRUE(c.loading());  // until the player says it plays
     }},
    {"PlayingFalsePauses",
     [](Harness& h) { h.message(withU(R"({"trackId": "7", "url": "U", "playing": false, "startedAt": 1})").toUtf8()); },
     {"context", "pause"},
     [](const MusicController& c) { EXPECT_FALSE(c.playing()); }},
    {"NullMusicClearsAndPauses",
     [](Harness& h) {
         h.start("7", U, kNow);
         h.message("null");
     },
     {"context", "play " + U, "pause"},
     [](const MusicController& c) {
         EXPECT_FALSE(c.trackId());
         EXPECT_FALSE(c.url());
         EXPECT_FALSE(c.startedAt());
         EXPECT_FALSE(c.playing());
         EXPECT_FALSE(c.loading());
     }},
    {"StartedEightHundredMsAgoStartsAtZero", [](Harness& h) { h.start("7", U, kNow - 800); },
     {"context", "play " + U}},
    {"StartedOneSecondAndOneMsAgoSeeks", [](Harness& h) { h.start("7", U, kNow - 1001); },
     {"context", "play " + U, "seek 1001"}},
    {"StartInTheFutureStartsAtZero", [](Harness& h) { h.start("7", U, kNow + 5000); }, {"context", "play " + U}},
    {"PlayingWithoutTrackStaysSilent",
     [](Harness& h) { h.message(withU(R"({"trackId": null, "url": "U", "playing": true})").toUtf8()); },
     {"context", "pause"},
     [](const MusicController& c) { EXPECT_FALSE(c.playing()); }},
    {"BusyMicrophoneStoresButStaysSilentThenPlaysWithoutSeek",
     [](Harness& h) {
         h.message(withU(R"({"trackId": "7", "url": "U", "startedAt": 1})").toUtf8(), true);
         h.now += 60000;
         // The state was stored while the microphone was busy, so freeing it is enough to play. No
         // seek follows, although the start time lies far in the past.
         await(h.controller->setMicBusy(false));
     },
     {"context", "pause", "play " + U},
     [](const MusicController& c) {
         EXPECT_TRUE(c.playing());
         EXPECT_FALSE(c.micBusy());
     }},
    {"MusicSettingBackOnResumesAtTheSharedPosition",
     [](Harness& h) {
         h.start("7", U, kNow - 500);
         await(h.controller->setMusicDisabled(true));
         h.now += 20000;
         // Unlike mute and microphone, this path seeks again. The track was 500 ms in and the
         // clock moved 20,000 ms, which gives 20500.
         await(h.controller->setMusicDisabled(false));
     },
     {"context", "play " + U, "pause", "play " + U, "seek 20500"}},
    {"LocalMuteAndUnmuteAskForTheUrlWithoutSeek",
     [](Harness& h) {
         h.start("7", U, kNow - 30000);
         await(h.controller->toggleLocalMute());
         EXPECT_TRUE(h.controller->localMute());
         // Unmuting plays the address again without a seek, although the track was started 30
         // seconds in.
         await(h.controller->toggleLocalMute());
     },
     {"context", "play " + U, "seek 30000", "pause", "play " + U}},
    {"LastOfThreeEndsAndTheFirstStarts",
     [](Harness& h) {
         // One list for one fetch. The track that ends is the last of it, so the advance wraps
         // round to a.
         h.lists = {{track("a"), track("b"), track("c")}};
         h.start("c", track("c").url, kNow);
         h.player->reportCompleted();
     },
     {"context", "play " + track("c").url, "play " + track("a").url},
     [](const MusicController& c) {
         EXPECT_EQ(c.trackId(), QStringLiteral("a"));
         EXPECT_TRUE(c.playing());
     }},
    {"EndedTrackGoneFromTheListFetchesAgainAndStartsTheFirst",
     [](Harness& h) {
         // The ended track x is in neither list. Starting b, and not a, shows that the choice came
         // from a second fetch.
         h.lists = {{track("a"), track("b")}, {track("b"), track("c")}};
         h.start("x", track("x").url, kNow);
         h.player->reportCompleted();
     },
     {"context", "play " + track("x").url, "play " + track("b").url},
     [](const MusicController& c) { EXPECT_EQ(c.trackId(), QStringLiteral("b")); }},
    {"TrackEndingWhileTheFetchFailsPlaysTheSameUrlAgain",
     [](Harness& h) {
         h.failFetch = true;
         h.start("7", U, kNow - 4000);
         // With no playlist to advance in, the current address is played again from the beginning,
         // without the seek of the first start.
         h.player->reportCompleted();
     },
     {"context", "play " + U, "seek 4000", "play " + U},
     [](const MusicController& c) {
         EXPECT_TRUE(c.playlist().isEmpty());
         EXPECT_FALSE(c.playlistLoading());
         EXPECT_EQ(c.trackId(), QStringLiteral("7"));
     }},
    // A local advance restarts the shared clock here: the later seek measures from the new track.
    {"LocalAdvanceThenMusicOffAndOnSeeksFromTheNewTracksStart",
     [](Harness& h) {
         h.lists = {{track("a"), track("b")}};
         h.start("a", track("a").url, kNow - 2000);
         h.now += 10000;
         h.player->reportCompleted();
         // Lets the advance to b finish before the clock moves on. Otherwise b could be given a
         // start time 3 seconds too late and the expected seek would be wrong.
         h.settle();
         h.now += 3000;
         await(h.controller->setMusicDisabled(true));
         // Track b began at kNow + 10000 and the clock now stands at kNow + 13000, so the seek is
         // 3000. Measured from a's start it would be 15000.
         await(h.controller->setMusicDisabled(false));
     },
     {"context", "play " + track("a").url, "seek 2000", "play " + track("b").url, "pause", "play " + track("b").url,
      "seek 3000"},
     [](const MusicController& c) { EXPECT_EQ(c.startedAt(), kNow + 10000); }},
    {"SilencedClientStaysOnTheOldTrack",
     [](Harness& h) {
         h.lists = {{track("a"), track("b")}};
         h.message(R"({"trackId": "a", "playing": true})", true);
         // The completion moves the stored track from a to b even while the microphone is busy;
         // the player merely gets another pause.
         h.player->reportCompleted();
     },
     {"context", "pause", "pause"},
     [](const MusicController& c) { EXPECT_EQ(c.trackId(), QStringLiteral("b")); }},
    {"FailedStartClearsLoading",
     [](Harness& h) {
         // Makes the next play call fail. Loading must end, yet playing() stays true because it
         // tells the shared state and not what the player managed.
         h.player->failPlays = 1;
         h.start("7", U, kNow);
     },
     {"context", "play " + U},
     [](const MusicController& c) {
         EXPECT_FALSE(c.loading());
         EXPECT_TRUE(c.playing());
     }},
    {"TrackWithoutUsableUrlPausesAndClearsLoading",
     [](Harness& h) {
         h.start("7", U, kNow);
         // There is no address in the message and no playlist to look one up in, so the old track
         // is paused instead of playing on under the new id.
         h.message(R"({"trackId": "9", "url": null})");
     },
     {"context", "play " + U, "pause"},
     [](const MusicController& c) {
         EXPECT_FALSE(c.loading());
         EXPECT_FALSE(c.currentUrl());
     }},
    {"UrlFromThePlaylistWhenTheStateHasNone",
     [](Harness& h) {
         h.controller->setPlaylist({track("a"), track("b")});
         // The id alone is enough once the playlist knows it. Without a start time there is
         // nothing to seek to.
         h.message(R"({"trackId": "b"})");
     },
     {"context", "play " + track("b").url}},
    {"PlayerReportingPlayingEndsLoading",
     [](Harness& h) {
         h.start("7", U, kNow);
         EXPECT_TRUE(h.controller->loading());
         h.player->reportPlaying();
     },
     {"context", "play " + U},
     [](const MusicController& c) { EXPECT_FALSE(c.loading()); }},
    {"FailedConfigurationIsTriedAgainNextTime",
     [](Harness& h) {
         h.player->failContexts = 1;
         h.start("7", U, kNow);
         EXPECT_FALSE(h.controller->playerReady());
         // Any later sync tries the configuration again. This one also mutes, so the second
         // "context" is followed by a pause and not a play.
         await(h.controller->toggleLocalMute());
         EXPECT_TRUE(h.controller->playerReady());
     },
     {"context", "context", "pause"}},
    {"TwoOverlappingSyncsConfigureOnce",
     [](Harness& h) {
         // Keeps the configuration pending so that both calls below meet an unready player.
         h.player->holdContext = true;
         h.controller->setPlaylist({track("a"), track("b"), track("c")});
         auto first = h.controller->setNowPlaying(false, true, kNow, QStringLiteral("a"), std::nullopt);
         auto second = h.controller->toggleLocalMute();
         h.player->release();
         await(std::move(first));
         await(std::move(second));
         // One subscription: one completion advances once.
         h.player->reportCompleted();
     },
     {"context", "pause", "pause"},
     [](const MusicController& c) {
         EXPECT_TRUE(c.playerReady());
         // From a, one completion leads to b. Had each sync subscribed for itself, the same
         // completion would have advanced twice and ended at c.
         EXPECT_EQ(c.trackId(), QStringLiteral("b"));
     }},
    // The seek waits for the load; a newer state meanwhile makes the late answer change nothing.
    {"SeekOnlyAfterTheSourceLoaded",
     [](Harness& h) {
         h.player->holdPlays = 1;
         auto sync = h.controller->setNowPlaying(false, true, kNow - 5000, QStringLiteral("7"), U);
         h.settle();
         // Checked while the load is still held: the play call is out, but no seek may have been
         // sent yet.
         EXPECT_EQ(h.player->calls, (QStringList{"context", "play " + U}));
         h.player->release();
         await(std::move(sync));
     },
     {"context", "play " + U, "seek 5000"}},
    {"LateAnswerOfAnOlderSyncChangesNothing",
     [](Harness& h) {
         h.player->holdPlays = 1;
         auto older = h.controller->setNowPlaying(false, true, kNow - 5000, QStringLiteral("7"), U);
         h.settle();
         // Arrives while the first play is still held and makes that sync outdated. When it is
         // released it must not seek, or track 8 would jump to the position meant for track 7.
         h.message(R"({"trackId": "8", "url": "http://127.0.0.1:1/eight.mp3"})");
         h.player->release();
         await(std::move(older));
     },
     {"context", "play " + U, "play http://127.0.0.1:1/eight.mp3"},
     [](const MusicController& c) { EXPECT_EQ(c.trackId(), QStringLiteral("8")); }},
    {"DisposeLetsGoOfThePlayerAndIgnoresLaterNews",
     [](Harness& h) {
         h.start("7", U, kNow);
         h.controller->dispose();
         // After dispose() a new state is neither stored nor played, so the track id stays 7.
         h.message(R"({"trackId": "8", "url": "http://127.0.0.1:1/eight.mp3"})");
     },
     {"context", "play " + U, "dispose"},
     [](const MusicController& c) { EXPECT_EQ(c.trackId(), QStringLiteral("7")); }},
};

INSTANTIATE_TEST_SUITE_P(Music, MusicControllerScenario, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MusicControllerTest, ChangesAreAnnouncedAndTheContextIsTheSharedOne)
{
    Harness h;
    int changes = 0;
    QObject::connect(h.controller.get(), &MusicController::changed, [&] { ++changes; });
    h.start("7", U, kNow);
    EXPECT_GE(changes, 2);  // loading, then the new state
    ASSERT_TRUE(h.player->lastContext);
    EXPECT_EQ(*h.player->lastContext, core::soundEffectsAudioContext());
    EXPECT_EQ(h.player->lastContext->mediaRole, QStringLiteral("music"));
    // Compares addresses, not values: each call has to return the same shared object.
    EXPECT_EQ(&core::soundEffectsAudioContext(), &core::soundEffectsAudioContext());
    h.controller->dispose();
    const int before = changes;
    // Still allowed after dispose(), but it must not announce a change.
    await(h.controller->toggleLocalMute());
    EXPECT_EQ(changes, before);
}

TEST(MusicControllerTest, OneFetchAtATime)
{
    Harness h;
    int started = 0;
    bool release = false;
    // Replaces the harness's loader with one that stays pending until release is set, so the test
    // decides how long the fetch takes.
    h.controller->setPlaylistLoader([&]() -> QCoro::Task<QList<MusicTrack>> {
        ++started;
        while (!release)
            co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        co_return QList<MusicTrack>{track("a")};
    });
    // The task runs up to its first wait before the call returns, so the loading flag can be
    // checked without awaiting anything.
    auto first = h.controller->loadPlaylist();
    EXPECT_TRUE(h.controller->playlistLoading());
    // If this call waited for the running fetch it would never end, since release is still false.
    await(h.controller->loadPlaylist());  // returns at once
    EXPECT_EQ(started, 1);
    release = true;
    await(std::move(first));
    EXPECT_FALSE(h.controller->playlistLoading());
    EXPECT_EQ(h.controller->playlist().size(), 1);
    await(h.controller->loadPlaylist());  // a list is there: no fetch
    EXPECT_EQ(started, 1);
}

}  // namespace
}  // namespace kv::test
