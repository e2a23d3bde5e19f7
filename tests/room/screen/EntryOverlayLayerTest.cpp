/*
 * Drives the overlay shown when a member enters a room, with a fake video player, a fake scheduler
 * and a file lookup that answers at once. The fixture hands these to the layer as its sources and
 * keeps what came back: the URLs asked for, the last player made and how often the end callback
 * ran. Playback and the end callback wait for start(), so each test creates the layer, starts it
 * and then checks that state.
 */
#include "room/screen/EntryOverlayLayer.h"

#include "cosmetics/RoyalCard.h"
#include "cosmetics/RoyalEntryNameCard.h"
#include "cosmetics/RoyalStyle.h"
#include "cosmetics/effects/FakeEffectPlayer.h"
#include "support/FakeScheduler.h"

#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using kv::cosmetics::EffectPlayerFactory;
using kv::cosmetics::test::FakeEffectPlayer;
using kv::room::EntryOverlayLayer;
using kv::room::RoyalEntryItem;
using std::chrono::milliseconds;

class EntryOverlayLayerTest : public ::testing::Test {
protected:
    EntryOverlayLayer::Sources sources()
    {
        // The caller receives ownership of the player and the fixture keeps a bare pointer, valid
        // only while that owner holds it. It stays null if no player was made, which the test
        // without a video relies on.
        EffectPlayerFactory players = [this] {
            auto p = std::make_unique<FakeEffectPlayer>(FakeEffectPlayer::Script{milliseconds(6000), QSizeF(720, 1280)});
            player = p.get();
            return p;
        };
        // Plain lambda: the answer is the coroutine's, not the capture's.
        auto files = [this](QString url) { return fileFor(std::move(url)); };
        return {scheduler, files, players};
    }
    // Has no co_await, so the answer is ready when the call returns and the player can be checked
    // straight after start(). An empty URL gives no file.
    QCoro::Task<std::optional<QString>> fileFor(QString url)
    {
        asked << url;
        co_return url.isEmpty() ? std::nullopt : std::optional<QString>(QStringLiteral("/cache/e_1.mp4"));
    }

    QWidget window;
    kv::test::FakeScheduler scheduler;
    FakeEffectPlayer* player = nullptr;
    QStringList asked;
    int done = 0;
};

TEST_F(EntryOverlayLayerTest, ARoyalEntryPlaysItsVideoUnderItsNameCardOverTheWholeWindow)
{
    window.resize(900, 700);
    window.show();
    const RoyalEntryItem item{QStringLiteral("Royal Rana"), QStringLiteral("https://cdn.example.com/e/rana.mp4"), 4200,
                              QStringLiteral("royal-empire")};
    // The fourth argument mutes the video: true here, false in the next test.
    QPointer<EntryOverlayLayer> layer = EntryOverlayLayer::royal(window, sources(), item, true, [this] { ++done; });
    layer->start();
    EXPECT_TRUE(layer->isVisible());
    EXPECT_EQ(layer->geometry(), window.rect());
    ASSERT_NE(layer->nameCard(), nullptr);
    EXPECT_EQ(layer->nameCard()->card()->name(), "Royal Rana");
    EXPECT_EQ(layer->nameCard()->card()->style().key, "royal-empire");
    EXPECT_EQ(layer->nameCard()->duration(), milliseconds(4200));
    EXPECT_EQ(asked, QStringList{"https://cdn.example.com/e/rana.mp4"});
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->muted);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_TRUE(layer->video()->showsVideo());
    // The layer's parts must follow a later window resize, not just take the size they had at the
    // start.
    window.resize(1280, 800);
    EXPECT_EQ(layer->video()->geometry(), QRect(0, 0, 1280, 800));
    EXPECT_EQ(layer->nameCard()->geometry(), QRect(0, 0, 1280, 800));
    // The card lies above the video, and taps reach the room below both.
    EXPECT_TRUE(layer->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_GT(layer->children().indexOf(layer->nameCard()), layer->children().indexOf(layer->video()));
    // 4350 is the item's 4200 ms plus 150; the 6000 ms in the fake video's script do not decide
    // the end.
    ASSERT_TRUE(scheduler.fireDelay(milliseconds(4350)));
    EXPECT_EQ(done, 1);
}

TEST_F(EntryOverlayLayerTest, WithSoundOnAndABlankNameTheVideoPlaysAloneAndAudibly)
{
    // A name of three blanks counts as no name, so no card is built.
    const RoyalEntryItem item{QStringLiteral("   "), QStringLiteral("https://cdn.example.com/e/rana.mp4"), 3000, {}};
    auto* layer = EntryOverlayLayer::royal(window, sources(), item, false, [this] { ++done; });
    layer->start();
    EXPECT_EQ(layer->nameCard(), nullptr);
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(player->muted);
}

TEST_F(EntryOverlayLayerTest, AnEntryWithoutAVideoEndsAtOnce)
{
    const RoyalEntryItem item{QStringLiteral("Rana"), std::nullopt, 4200, {}};
    auto* layer = EntryOverlayLayer::royal(window, sources(), item, true, [this] { ++done; });
    EXPECT_EQ(done, 0);  // nothing before start: the room stores the layer first
    layer->start();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(player, nullptr);
}

TEST_F(EntryOverlayLayerTest, TheOrangeEntryIsTheCommonVideoOnTheBackendHostAlwaysMuted)
{
    // Scheme, host and port are kept; the path and query of the backend URL, here /rest?x=1, are
    // dropped.
    auto* layer = EntryOverlayLayer::orange(window, sources(), QUrl(QStringLiteral("https://api.example.com:8443/rest?x=1")),
                                            [this] { ++done; });
    layer->start();
    EXPECT_EQ(asked, QStringList{"https://api.example.com:8443/storage/v1/object/public/royal-entries/orange/entry.mp4"});
    EXPECT_EQ(layer->nameCard(), nullptr);
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->muted);
}

TEST_F(EntryOverlayLayerTest, WithoutABackendHostTheOrangeEntryEndsAtOnce)
{
    EXPECT_EQ(EntryOverlayLayer::orangeUrl(QUrl()), "");
    auto* layer = EntryOverlayLayer::orange(window, sources(), QUrl(), [this] { ++done; });
    layer->start();
    EXPECT_EQ(done, 1);
}

TEST_F(EntryOverlayLayerTest, RemovingTheLayerEndsTheEntryWithoutOnDone)
{
    const RoyalEntryItem item{QStringLiteral("Rana"), QStringLiteral("https://cdn.example.com/e/rana.mp4"), 4200, {}};
    auto* layer = EntryOverlayLayer::royal(window, sources(), item, true, [this] { ++done; });
    layer->start();
    delete layer;
    // Fires whatever timers are left; a callback that outlived the layer would raise done.
    while (scheduler.fireNext()) {
    }
    EXPECT_EQ(done, 0);
}

}  // namespace
