/*
 * Opens the picker sheets over a plain window and works them through their public methods and
 * simulated mouse input. For entry effects, a preview asks the fixture for a file and then for a
 * fake player, and both requests are recorded so a test can tell how far the preview got. The
 * frame picker needs no player; its test reads the tiles and the answer sent when one is clicked.
 * Tests that open an entry picker finish by answering it with no value.
 */
#include "cosmetics/effects/FakeEffectPlayer.h"
#include "cosmetics/pickers/EntryEffectPicker.h"
#include "cosmetics/pickers/FramePicker.h"
#include "cosmetics/pickers/PickerTile.h"

#include "core/ui/Snackbar.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using kv::cosmetics::EffectPlayerFactory;
using kv::cosmetics::EntryEffectPicker;
using kv::cosmetics::PickerTile;
using kv::cosmetics::test::FakeEffectPlayer;

class EntryPreviewTest : public ::testing::Test {
protected:
    // The window is shown because Qt puts off resize events for hidden widgets, and the sheet has
    // to follow a resize at once.
    EntryPreviewTest() { window.resize(480, 800); window.show(); }
    // Opens a sheet with two entries that have a video and one that has none. With filesFound set
    // to false the downloads fail.
    EntryEffectPicker* picker(bool filesFound = true)
    {
        EffectPlayerFactory players = [this] {
            auto p = std::make_unique<FakeEffectPlayer>(FakeEffectPlayer::Script{std::chrono::milliseconds(3000),
                                                                                 QSizeF(72, 128)});
            made.push_back(p.get());
            return p;
        };
        auto files = [this, filesFound](QString url) { return answer(std::move(url), filesFound); };
        const QList<QVariantMap> entries{{{"id", "a"}, {"name", "A"}, {"video_url", "https://cdn.example.com/a.mp4"}},
                                         {{"id", "b"}, {"name", "B"}, {"video_url", "https://cdn.example.com/b.mp4"}},
                                         {{"id", "c"}, {"name", "No video"}}};
        auto* p = new EntryEffectPicker(entries, std::nullopt, kv::core::Translator(kv::core::AppLang::en), files,
                                        players);
        p->open(&window);
        return p;
    }
    // Finishes without waiting. The cached name is the last part of the address, so a.mp4 from the
    // server becomes /cache/a.mp4.
    QCoro::Task<std::optional<QString>> answer(QString url, bool found)
    {
        asked << url;
        co_return found ? std::optional<QString>("/cache/" + url.section('/', -1)) : std::nullopt;
    }
    QWidget window;
    // Pointers in the order of creation, owned by the picker. An earlier player may be gone once a
    // later preview has started, so read it before that.
    std::vector<FakeEffectPlayer*> made;
    QStringList asked;
};

TEST_F(EntryPreviewTest, ASecondPreviewStopsTheFirstAndLoopsMuted)
{
    EntryEffectPicker* p = picker();
    EXPECT_EQ(p->selectedId(), "__none__");
    (void)p->preview(0);
    // Can be checked right after the call, because neither the file answer nor the fake's open
    // waits for anything.
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(p->previewedId(), std::optional<QString>("a"));
    EXPECT_TRUE(made[0]->looping);
    EXPECT_TRUE(made[0]->isPlaying());
    EXPECT_EQ(made[0]->file, "/cache/a.mp4");
    (void)p->preview(1);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(p->previewedId(), std::optional<QString>("b"));
    EXPECT_EQ(p->previewPlayer(), made[1]);
    // An entry without a video does nothing.
    (void)p->preview(2);
    EXPECT_EQ(made.size(), 2u);
    // Still two: without a video address the third entry stops before the file is asked for.
    EXPECT_EQ(asked.size(), 2);
    p->answer(std::nullopt);
}

TEST_F(EntryPreviewTest, NoFileClearsThePreviewAndSaysSo)
{
    EntryEffectPicker* p = picker(false);
    (void)p->preview(0);
    // The id is cleared as well, so the tile does not stay marked as previewed after the failure.
    EXPECT_FALSE(p->previewedId().has_value());
    EXPECT_TRUE(made.empty());
    auto* snack = kv::core::Snackbar::shownOver(window);
    ASSERT_NE(snack, nullptr);
    EXPECT_EQ(snack->text(), "Couldn’t load the preview");
    p->answer(std::nullopt);
}

TEST_F(EntryPreviewTest, TheHandleDragsTheSheetWithinItsLimits)
{
    EntryEffectPicker* p = picker();
    // The sheet opens at 656 of 800 px.
    EXPECT_EQ(p->height(), int(800 * 0.82));
    QTest::mousePress(p->handle(), Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseMove(p->handle(), QPoint(2, 600));
    // A pull of 598 px would leave 58 px of the sheet, so the fraction stops at its lower limit.
    QTest::mouseRelease(p->handle(), Qt::LeftButton, {}, QPoint(2, 600));
    EXPECT_EQ(p->fraction(), 0.5);  // the entry sheet's lower limit
    p->setFraction(2);
    EXPECT_EQ(p->fraction(), 0.95);
    window.resize(480, 1000);
    // The fraction is what is kept, not the height: 0.95 of the new 1000 px is 950.
    EXPECT_EQ(p->height(), 950);
    p->answer(std::nullopt);
}

TEST(FramePicker, TheNoFrameTileComesFirstAndShowsTheSelection)
{
    QWidget window;
    window.resize(480, 800);
    const kv::core::RoyalFrameMap frames = kv::core::RoyalFrameMap::fromList(
        {QJsonObject{{"slug", "gold"}, {"name", "Gold"}, {"layers", QJsonArray{}}},
         QJsonObject{{"slug", "plain"}, {"layers", QJsonArray{}}}});
    auto* picker = new kv::cosmetics::FramePicker(frames, QStringLiteral("gold"), kv::core::Translator(kv::core::AppLang::en),
                                                  nullptr, QString());
    picker->open(&window);
    // Two frames plus the tile for having none.
    ASSERT_EQ(picker->tiles().size(), 3);
    EXPECT_EQ(picker->tiles().at(0)->value(), "__none__");
    EXPECT_FALSE(picker->tiles().at(0)->selected());
    EXPECT_TRUE(picker->tiles().at(1)->selected());
    // The "plain" frame has no name, and the tile after "gold" reads "No frame". The text
    // therefore does not identify the none tile; its value does.
    EXPECT_EQ(picker->tiles().at(2)->findChild<QLabel*>("tileName")->text(), "No frame");
    std::optional<QString> answered;
    QObject::connect(picker, &kv::cosmetics::PickerSheet::finished, [&](std::optional<QString> v) { answered = v; });
    QTest::mouseClick(picker->tiles().at(0), Qt::LeftButton);
    // Choosing no frame sends the value "__none__", which differs from an empty optional. The
    // variable starts out empty, so a signal that does not arrive fails here too.
    EXPECT_EQ(answered, std::optional<QString>("__none__"));
}

}  // namespace
