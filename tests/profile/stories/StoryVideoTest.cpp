/*
 * Plays stories in a viewer with a generated clip and checks how a video story ends: a finished
 * clip lets the viewer go on and close, while a failed one stays with its error. The parameterised
 * suite at the end builds a StoryVideo without a viewer and checks that addresses it refuses never
 * reach the fetch callback.
 */
#include "support/ApiFixture.h"

#include "EntryVideos.h"
#include "ProfileEndpoints.h"
#include "StandIn.h"
#include "TestClips.h"
#include "cosmetics/effects/EffectVideoPlayer.h"
#include "cosmetics/effects/EntryVideoFiles.h"
#include "profile/stories/StoryVideo.h"
#include "profile/stories/StoryViewer.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using kv::profile::StoryViewer;
using kv::standin::ProfileEndpoints;
using kv::test::await;
using kv::test::waitUntil;

class StoryVideoTest : public kv::test::ApiFixture {
protected:
    void SetUp() override
    {
        ApiFixture::SetUp();
        signIn();
        me = auth->currentSession()->user.id;
        ProfileEndpoints::of(standIn()).setProfile(me, {{"name", "Royal Rana"}});
        ProfileEndpoints::of(standIn()).seedRoyalRana(me);
        files = std::make_unique<kv::cosmetics::EntryVideoFiles>(dir.filePath("clips"));
    }
    void TearDown() override
    {
        // The viewer fetches clips through the source it got from files, so it is released before
        // files.
        viewer.reset();
        files.reset();
        ApiFixture::TearDown();
    }
    void serveClip()
    {
        const QString path = dir.filePath("story.mp4");
        // Eight frames at eight per second make a clip of one second, long enough to be seen
        // playing and short enough to wait for its end.
        ASSERT_TRUE(kv::standin::TestClips::make(path, {.width = 48, .height = 80, .frames = 8, .fps = 8}));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        standIn().entryVideos().setClip(ProfileEndpoints::kStoryClip, f.readAll());
    }
    StoryViewer& open()
    {
        // GStreamer's fakesink discards what it receives, so playback needs no display. The last
        // callback counts how often the viewer asks to be closed.
        StoryViewer::Services services{client(), kv::core::Translator(kv::core::AppLang::en), nullptr, files->source(),
                                       kv::cosmetics::EffectVideoPlayer::factory({QStringLiteral("fakesink")}),
                                       [this](QWidget*) { ++closes; }};
        viewer = std::make_unique<StoryViewer>(std::move(services), StoryViewer::Params{me, true, std::nullopt});
        viewer->resize(360, 640);
        viewer->show();
        await(viewer->load());
        return *viewer;
    }

    QString me;
    QTemporaryDir dir;
    std::unique_ptr<kv::cosmetics::EntryVideoFiles> files;
    std::unique_ptr<StoryViewer> viewer;
    int closes = 0;
};

TEST_F(StoryVideoTest, AVideoStoryPlaysOnceThenTheViewerGoesOn)
{
    serveClip();
    StoryViewer& v = open();
    ASSERT_EQ(v.stories().size(), 3);
    // Loading starts at the first of three stories, so two steps reach the third, the video.
    v.next();
    v.next();
    ASSERT_NE(v.video(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return v.video() && v.video()->playing(); }, std::chrono::seconds(20)))
        << (v.video() ? v.video()->errorText().toStdString() : "");
    // The last story's end closes the viewer, once.
    ASSERT_TRUE(waitUntil([&] { return v.closed(); }, std::chrono::seconds(20)));
    // The flag alone would not show a second close request, so the calls are counted.
    EXPECT_EQ(closes, 1);
}

TEST_F(StoryVideoTest, AMissingClipShowsItsErrorAndStays)
{
    // No clip was served for this test, so the fetch has nothing to deliver.
    StoryViewer& v = open();
    v.next();
    v.next();
    ASSERT_NE(v.video(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return !v.video()->errorText().isEmpty(); }));
    EXPECT_FALSE(v.closed());
}

struct Address {
    const char* name;
    const char* url;
};

// GoogleTest finds this overload through the type's namespace and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const Address& a, std::ostream* os) { *os << a.name; }

class RefusedVideoAddress : public ::testing::TestWithParam<Address> {};

TEST_P(RefusedVideoAddress, IsNeverFetched)
{
    int fetched = 0;
    kv::profile::StoryVideo video(
        GetParam().url,
        [&fetched](QString) -> QCoro::Task<std::optional<QString>> {
            ++fetched;
            co_return std::nullopt;
        },
        kv::cosmetics::EffectVideoPlayer::factory({QStringLiteral("fakesink")}));
    EXPECT_TRUE(waitUntil([&] { return !video.errorText().isEmpty(); }));
    // Checked after the error has appeared, when the address has already been turned down.
    EXPECT_EQ(fetched, 0);
}

// The names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores, and each must be unique.
INSTANTIATE_TEST_SUITE_P(Addresses, RefusedVideoAddress,
                         ::testing::Values(Address{"PlainHttpElsewhere", "http://media.example/clip.mp4"},
                                           Address{"File", "file:///etc/passwd"}, Address{"Empty", ""},
                                           Address{"WithUser", "https://user@media.example/clip.mp4"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
