/*
 * Drives EffectVideoPlayer through opening, playing, looping, failing and disposing, with small
 * clips made on the spot. A test awaits open(), which either leaves opened() true or throws
 * std::runtime_error, and then waits on conditions such as completed() or a count of frames. The
 * clips are made once and shared by the suite, while each open gets a new player, so no player
 * state passes from one case to the next.
 */
#include "cosmetics/effects/EffectVideoPlayer.h"

#include "TestClips.h"
#include "support/TestWait.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kv::cosmetics {
namespace {

using standin::TestClips;
using test::await;
using test::waitUntil;

// Named, not braced in the call: GCC 12 destroys a braced coroutine argument twice.
EffectVideoSource fileSource(const QString& path)
{
    EffectVideoSource s;
    s.file = path;
    return s;
}
EffectVideoSource assetSource(const QString& path)
{
    EffectVideoSource s;
    s.assetPath = path;
    return s;
}

class EffectVideoPlayerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        s_clip = s_dir->filePath(QStringLiteral("clip.mp4"));
        s_audioOnly = s_dir->filePath(QStringLiteral("audio.mp4"));
        // 12 frames at 12 per second make a clip of one second, which the duration and looping
        // tests depend on.
        ASSERT_TRUE(TestClips::make(s_clip, {.width = 48, .height = 80, .frames = 12, .fps = 12}));
        ASSERT_TRUE(TestClips::make(s_audioOnly, {.video = false}));
    }
    static void TearDownTestSuite() { delete s_dir; }

    static std::unique_ptr<EffectVideoPlayer> player()
    {
        // fakesink is the GStreamer element that throws away its input, so no output device is
        // needed for it.
        return std::make_unique<EffectVideoPlayer>(EffectVideoPlayer::Settings{QStringLiteral("fakesink")});
    }
    static QString writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile f(s_dir->filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    }

    static inline QTemporaryDir* s_dir = nullptr;
    static inline QString s_clip;
    static inline QString s_audioOnly;
};

TEST_F(EffectVideoPlayerTest, OpensAClipWithItsSizeAndDurationAndPlaysToTheEnd)
{
    auto p = player();
    int told = 0;
    p->addListener([&told] { ++told; });
    int frames = 0;
    p->setFrameCallback([&frames] { ++frames; });
    await(p->open(fileSource(s_clip)));
    EXPECT_TRUE(p->opened());
    EXPECT_GE(told, 1);
    EXPECT_GE(p->duration(), std::chrono::milliseconds(1000));
    EXPECT_LT(p->duration(), std::chrono::milliseconds(1100));
    // The size may arrive after open() has finished, so it is waited for rather than read at once.
    ASSERT_TRUE(waitUntil([&] { return p->videoSize() == QSizeF(48, 80); }));
    p->setMuted(true);
    p->play();
    EXPECT_TRUE(p->isPlaying());
    ASSERT_TRUE(waitUntil([&] { return p->completed(); }));
    EXPECT_FALSE(p->isPlaying());
    EXPECT_GT(frames, 1);
    EXPECT_EQ(p->currentFrame().size(), QSize(48, 80));
    p->dispose();
}

TEST_F(EffectVideoPlayerTest, LoopingNeverCompletes)
{
    auto p = player();
    await(p->open(fileSource(s_clip)));
    p->setLooping();
    int frames = 0;
    p->setFrameCallback([&frames] { ++frames; });
    p->play();
    // Twelve frames a run: more than that means it went round again.
    ASSERT_TRUE(waitUntil([&] { return frames > 20; }, std::chrono::seconds(20)));
    EXPECT_FALSE(p->completed());
    EXPECT_TRUE(p->isPlaying());
    p->dispose();
}

TEST_F(EffectVideoPlayerTest, AudioOnlyIsAnErrorAndKeepsNoSize)
{
    auto p = player();
    EXPECT_THROW(await(p->open(fileSource(s_audioOnly))), std::runtime_error);
    EXPECT_EQ(p->videoSize(), QSizeF(0, 0));
    EXPECT_FALSE(p->opened());
}

TEST_F(EffectVideoPlayerTest, BadFilesAreErrorsNotCrashes)
{
    QByteArray junk(4096, 'x');
    for (const QString& path : {writeFile(QStringLiteral("junk.mp4"), junk),
                                writeFile(QStringLiteral("empty.mp4"), {}),
                                s_dir->filePath(QStringLiteral("missing.mp4"))}) {
        auto p = player();
        EXPECT_THROW(await(p->open(fileSource(path))), std::runtime_error) << path.toStdString();
        EXPECT_FALSE(p->opened());
    }
}

TEST_F(EffectVideoPlayerTest, APlaylistIsNotFollowed)
{
    // An M3U playlist under an .mp4 name: the extension says video, the content points elsewhere.
    // open() has to end in an exception.
    QByteArray list = "#EXTM3U\n#EXTINF:1,\nhttp://127.0.0.1:9/media/entries/target.mp4\n";
    list += QByteArray(2048, '\n');
    auto p = player();
    EXPECT_THROW(await(p->open(fileSource(writeFile(QStringLiteral("list.mp4"), list)))), std::runtime_error);
}

TEST_F(EffectVideoPlayerTest, AssetPathsStayInsideThePackage)
{
    EXPECT_EQ(EffectVideoPlayer::assetResource(QStringLiteral("effects/rocket.mp4")),
              std::optional<QString>(QStringLiteral(":/effects/rocket.mp4")));
    // Refused are the empty path, absolute paths, a drive letter, a backslash, and "." or ".." as
    // a part, even in the middle. The two opens below fail for different reasons: the first path
    // is well formed but names no resource, the second leaves the package.
    for (const char* bad : {"", "../etc/passwd", "a/../../b", "/etc/passwd", "a/./b", "c:/x", "a\\b"})
        EXPECT_FALSE(EffectVideoPlayer::assetResource(QString::fromUtf8(bad))) << bad;
    auto p = player();
    EXPECT_THROW(await(p->open(assetSource(QStringLiteral("no/such/asset.mp4")))), std::runtime_error);
    auto q = player();
    EXPECT_THROW(await(q->open(assetSource(QStringLiteral("../clip.mp4")))), std::runtime_error);
}

TEST_F(EffectVideoPlayerTest, DisposeWhileOpeningEndsTheOpen)
{
    auto p = player();
    bool threw = false;
    // The coroutine reads its captures through this lambda object, so the lambda must outlive the
    // task; a temporary one would leave them dangling.
    auto opening = [&]() -> QCoro::Task<> {
        try {
            co_await p->open(fileSource(s_clip));
        } catch (const std::runtime_error&) {
            threw = true;
        }
    };
    // A QCoro task starts running at the call, up to its first suspension. dispose() then comes
    // while open() is pending and must make it throw, or the awaiting code would hang.
    auto task = opening();
    p->dispose();
    EXPECT_TRUE(waitUntil([&] { return threw; }));
    EXPECT_FALSE(p->opened());
}

}  // namespace
}  // namespace kv::cosmetics
