#include "RoomMusic.h"
#include "core/GstAudioPlayer.h"
#include "support/StandInFixture.h"
#include "support/TestWait.h"

#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using core::AudioPlayer;
using core::GstAudioPlayer;

// The player on the stand-in's generated songs, into a silent sink that keeps time.
class GstAudioPlayerTest : public StandInFixture {
protected:
    GstAudioPlayer::Options options{"fakesink", std::chrono::seconds(10)};
    QUrl song(const char* file) const { return QUrl(baseUrl().toString() + QStringLiteral("/media/music/") + QLatin1String(file)); }
};

TEST_F(GstAudioPlayerTest, PlaysASongSeeksAndStopsAtItsEnd)
{
    GstAudioPlayer player(options);
    QSignalSpy states(&player, &AudioPlayer::stateChanged);
    QSignalSpy completions(&player, &AudioPlayer::completed);
    await(player.setAudioContext(core::soundEffectsAudioContext()));
    await(player.play(core::AudioSource::fromUrl(song("sama-2.mp3"))));
    ASSERT_TRUE(waitUntil([&] { return player.state() == AudioPlayer::State::playing; }));
    ASSERT_TRUE(player.durationMs());
    // MP3 is coded in whole frames with padding, so the length is near 4000 ms and not exactly
    // that.
    EXPECT_NEAR(double(*player.durationMs()), 4000.0, 150.0);
    // Skipping ahead leaves about 1.5 seconds of the song, so its end comes soon.
    await(player.seek(2500));
    ASSERT_TRUE(waitUntil([&] { return player.positionMs().value_or(0) >= 2500; }));
    ASSERT_TRUE(waitUntil([&] { return completions.count() == 1; }));
    EXPECT_EQ(player.state(), AudioPlayer::State::completed);
    // No loop: it stays at the end.
    (void)waitUntil([] { return false; }, std::chrono::milliseconds(300));
    // The condition above cannot come true, so that wait simply runs the event loop for 300 ms,
    // time enough for a second completion to show up.
    EXPECT_EQ(completions.count(), 1);
    EXPECT_EQ(player.state(), AudioPlayer::State::completed);
    bool sawPlaying = false;
    // The player has moved on from playing by now, so the recorded signals are searched for it.
    for (const auto& args : states)
        sawPlaying = sawPlaying || args.at(0).value<AudioPlayer::State>() == AudioPlayer::State::playing;
    EXPECT_TRUE(sawPlaying);
    await(player.dispose());
    EXPECT_EQ(player.state(), AudioPlayer::State::disposed);
    // Disposal is final: a later play fails with an exception and does not bring the player back.
    EXPECT_THROW(await(player.play(core::AudioSource::fromUrl(song("sama-3.ogg")))), std::runtime_error);
}

TEST_F(GstAudioPlayerTest, ASeekBeforeTheSourceLoadedIsKeptForIt)
{
    GstAudioPlayer player(options);
    // The await returns normally: a seek without a source is no error and does not stay pending.
    await(player.seek(2000));  // nothing loaded yet: kept
    await(player.play(core::AudioSource::fromUrl(song("sama-1.mp3"))));
    ASSERT_TRUE(waitUntil([&] { return player.positionMs().value_or(0) >= 2000; }));
}

TEST_F(GstAudioPlayerTest, BytesPlayThroughMemoryAndTellTheirDuration)
{
    QFile f(standin::RoomMusic::songsDir() + QStringLiteral("/sama-2.mp3"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    GstAudioPlayer player(options);
    // An unknown duration is an empty optional, not zero.
    EXPECT_FALSE(player.durationMs());  // nothing loaded
    await(player.setSource(core::AudioSource::fromBytes(f.readAll(), QStringLiteral("audio/mpeg"))));
    // setSource() loads without starting, so the player rests in paused, and the duration is
    // already known without further waiting.
    EXPECT_EQ(player.state(), AudioPlayer::State::paused);
    ASSERT_TRUE(player.durationMs());
    EXPECT_NEAR(double(*player.durationMs()), 4000.0, 200.0);
}

TEST_F(GstAudioPlayerTest, AMissingSongOrJunkFailsTheLoad)
{
    // One player goes through every failure here, because a failed load must leave it usable for
    // the good song at the end.
    GstAudioPlayer player(options);
    EXPECT_THROW(await(player.play(core::AudioSource::fromUrl(song("no-such.mp3")))), std::runtime_error);
    // The declared type does not help: 4096 bytes of "x" called audio/ogg still fail.
    EXPECT_THROW(await(player.setSource(core::AudioSource::fromBytes(QByteArray(4096, 'x'), QStringLiteral("audio/ogg")))),
                 std::runtime_error);
    EXPECT_THROW(await(player.play(core::AudioSource::fromUrl(QUrl(QStringLiteral("not a url"))))), std::runtime_error);
    // It still plays a good one afterwards.
    await(player.play(core::AudioSource::fromUrl(song("sama-3.ogg"))));
    EXPECT_TRUE(waitUntil([&] { return player.state() == AudioPlayer::State::playing; }));
}

TEST_F(GstAudioPlayerTest, APauseWhileLoadingWins)
{
    GstAudioPlayer player(options);
    // The play is kept and not awaited, so pause() is called before it has been seen to finish.
    auto play = player.play(core::AudioSource::fromUrl(song("sama-1.mp3")));
    await(player.pause());
    await(std::move(play));
    (void)waitUntil([] { return false; }, std::chrono::milliseconds(200));
    // The overtaken play ends without an exception, and the 200 ms after it show that it does not
    // start the sound late.
    EXPECT_EQ(player.state(), AudioPlayer::State::paused);
}

TEST_F(GstAudioPlayerTest, APlayerDisposedOrGoneWhileItsSongLoadsEndsItsPlayQuietly)
{
    // The song's host answers nothing: the players go while their fetch is under way.
    standIn().setSilent(true);
    GstAudioPlayer disposed(options);
    auto first = disposed.play(core::AudioSource::fromUrl(song("sama-1.mp3")));
    // Held by pointer so that it can be destroyed in mid-load, while the other player is merely
    // disposed.
    auto gone = std::make_unique<GstAudioPlayer>(options);
    auto second = gone->play(core::AudioSource::fromUrl(song("sama-2.mp3")));
    (void)waitUntil([] { return false; }, std::chrono::milliseconds(200));
    await(disposed.dispose());
    gone.reset();
    // Both pending plays must still end, with an exception. The second one outlives its player,
    // which no longer exists when it is awaited.
    EXPECT_THROW(await(std::move(first)), std::runtime_error);
    EXPECT_THROW(await(std::move(second)), std::runtime_error);
    standIn().setSilent(false);
}

TEST(GstAudioPlayerSinkTest, OnlyABareElementNameIsTakenFromTheEnvironment)
{
    const QByteArray before = qgetenv("KV_SOUND_SINK");
    // This value describes two linked elements and not one name, so it is passed over in favour of
    // the default sink.
    qputenv("KV_SOUND_SINK", "fakesink ! filesink location=/tmp/x");
    EXPECT_EQ(GstAudioPlayer::sinkFromEnvironment(), QByteArray("autoaudiosink"));
    qputenv("KV_SOUND_SINK", "fakesink");
    EXPECT_EQ(GstAudioPlayer::sinkFromEnvironment(), QByteArray("fakesink"));
    qputenv("KV_SOUND_SINK", before);
}

}  // namespace
}  // namespace kv::test
