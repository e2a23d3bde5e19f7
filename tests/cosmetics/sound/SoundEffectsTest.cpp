/*
 * Checks the short app sounds at two levels. With recording players it looks at what SoundEffects
 * asks for: which files, in which order and how many players. With GstSoundPlayer and GStreamer's
 * fakesink it runs the real playback path without needing an audio device. The packaged files
 * themselves are checked by reading their headers.
 */
#include "core/ui/Assets.h"
#include "cosmetics/sound/GstSoundPlayer.h"
#include "cosmetics/sound/SoundEffects.h"

#include <QFile>

#include <gtest/gtest.h>

using kv::cosmetics::AppSound;
using kv::cosmetics::GstSoundPlayer;
using kv::cosmetics::SoundEffects;
using kv::cosmetics::SoundPlayer;

namespace {

// Records what the effects ask of their players, in order.
struct Recorder {
    // One text per call, the action followed by the resource, so a single comparison covers both
    // order and target.
    QStringList calls;
    int created = 0;
};

class RecordingPlayer final : public SoundPlayer {
public:
    RecordingPlayer(Recorder& r, QString name) : m_r(r), m_name(std::move(name)) {}
    void stop() override { m_r.calls << QStringLiteral("stop ") + m_name; }
    void play() override { m_r.calls << QStringLiteral("play ") + m_name; }
    void dispose() override { m_r.calls << QStringLiteral("dispose ") + m_name; }

private:
    Recorder& m_r;
    QString m_name;
};

// The factory and its players keep a reference to the recorder, so declare the recorder before the
// SoundEffects that uses them; it is then destroyed after them.
kv::cosmetics::SoundPlayerFactory recording(Recorder& r)
{
    return [&r](const QString& resource) {
        ++r.created;
        return std::make_unique<RecordingPlayer>(r, resource);
    };
}

}  // namespace

TEST(SoundEffectsTest, StopsThenPlaysWithOnePlayerPerSound)
{
    Recorder r;
    SoundEffects fx(recording(r));
    fx.playSoundEffect(AppSound::join, true);
    fx.playSoundEffect(AppSound::join, true);
    fx.playSoundEffect(AppSound::leave, true);
    // Three plays need two players, because the second join reuses the first one's. The stop
    // before each play lets a sound that is still running start again.
    EXPECT_EQ(r.created, 2);
    EXPECT_EQ(r.calls, (QStringList{"stop :/sounds/join.wav", "play :/sounds/join.wav", "stop :/sounds/join.wav",
                                    "play :/sounds/join.wav", "stop :/sounds/leave.wav", "play :/sounds/leave.wav"}));
    fx.dispose();
    // The order of disposal is left open, so only the presence of the calls is checked.
    EXPECT_TRUE(r.calls.contains("dispose :/sounds/join.wav"));
    EXPECT_TRUE(r.calls.contains("dispose :/sounds/leave.wav"));
}

TEST(SoundEffectsTest, DisabledPlaysNothing)
{
    Recorder r;
    SoundEffects fx(recording(r));
    fx.playSoundEffect(AppSound::speaker, false);
    // The switch is looked at before a player is made, so a disabled sound costs nothing.
    EXPECT_EQ(r.created, 0);
    EXPECT_TRUE(r.calls.isEmpty());
}

TEST(SoundEffectsTest, FilesUnderTheirNames)
{
    // File names do not simply repeat the enum names: privateMsg maps to private.wav. They come
    // without the ":/" prefix, which the caller adds.
    EXPECT_EQ(SoundEffects::fileOf(AppSound::privateMsg), "sounds/private.wav");
    EXPECT_EQ(SoundEffects::fileOf(AppSound::micTake), "sounds/mic_take.wav");
    EXPECT_EQ(SoundEffects::fileOf(AppSound::speaker), "sounds/speaker.wav");
}

TEST(SoundEffectsTest, EverySoundIsPackagedAsPcmWav)
{
    // Comes before the resources are opened, since it makes the packaged assets available.
    kv::core::ensureAssets();
    for (AppSound s : {AppSound::join, AppSound::leave, AppSound::speaker, AppSound::privateMsg, AppSound::micTake}) {
        QFile f(QStringLiteral(":/") + SoundEffects::fileOf(s));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        // A plain PCM WAV file has a 44-byte header, with "WAVE" and "fmt " at bytes 8 to 15 and
        // the sample width at 34. The width is a little-endian 16-bit field, so its low byte is
        // enough to read 16. A file with another chunk before "fmt " fails this check.
        const QByteArray head = f.read(44);
        EXPECT_TRUE(head.startsWith("RIFF") && head.mid(8, 8) == "WAVEfmt ");
        EXPECT_EQ(head.at(34), 16);  // bits per sample
    }
    QFile rocket(QStringLiteral(":/") + QLatin1String(SoundEffects::rocketFile));
    EXPECT_TRUE(rocket.open(QIODevice::ReadOnly));
}

TEST(SoundEffectsTest, RealPlayerWithAMissingAssetOnlyFails)
{
    GstSoundPlayer player(QStringLiteral(":/sounds/none.wav"), "fakesink");
    // The constructor does not throw for a missing file; it keeps the error, and play() throws it
    // later.
    ASSERT_TRUE(player.error().has_value());
    EXPECT_THROW(player.play(), std::runtime_error);
    // Through the effects it is one log line and nothing else.
    SoundEffects fx([](const QString&) { return std::make_unique<GstSoundPlayer>(QStringLiteral(":/nope.wav")); });
    // The exception has to stay inside this call, or the test would end here. The failed attempt
    // still appears in played().
    fx.playSoundEffect(AppSound::join, true);
    EXPECT_EQ(fx.played().size(), 1);
}

TEST(SoundEffectsTest, RealPlayerPlaysAPackagedSoundTwice)
{
    GstSoundPlayer player(QStringLiteral(":/sounds/join.wav"), "fakesink");
    ASSERT_FALSE(player.error().has_value()) << player.error()->toStdString();
    EXPECT_NO_THROW(player.play());
    // Stopping has to leave the player usable, so that it can play again; dispose() comes last.
    player.stop();
    EXPECT_NO_THROW(player.play());
    player.dispose();
}
