#include "admin/MediaSettingsFixture.h"

#include "BackgroundCatalogue.h"
#include "admin/BackgroundRow.h"
#include "admin/BackgroundTile.h"
#include "admin/RoomBackgroundPicker.h"
#include "admin/RoomSettingsApi.h"
#include "core/pictures/DiskImageCache.h"
#include "core/pictures/PictureView.h"

#include <QJsonDocument>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using kv::admin::BackgroundRow;
using kv::admin::BackgroundTile;
using kv::admin::RoomBackgroundPicker;
using kv::standin::BackgroundCatalogue;
using kv::test::await;
using kv::test::waitUntil;

// ---- the catalogue reader ----

struct RowsCase {
    const char* name;
    const char* answer;
    std::optional<QList<BackgroundRow>> rows;
};

class CatalogueReader : public ::testing::TestWithParam<RowsCase> {};

TEST_P(CatalogueReader, KeepsTheReadableRowsInOrder)
{
    const RowsCase& c = GetParam();
    // A JSON document holds either an object or an array, so the text is parsed once to find out
    // which and again to take it. The notAnObject case goes through the array branch.
    const QJsonValue answer = QJsonDocument::fromJson(c.answer).isObject()
                                  ? QJsonValue(QJsonDocument::fromJson(c.answer).object())
                                  : QJsonValue(QJsonDocument::fromJson(c.answer).array());
    // Both sides are optionals: an empty list means a catalogue without pictures, while nullopt
    // means an answer that could not be read as a catalogue.
    EXPECT_EQ(BackgroundRow::listFrom(answer), c.rows);
}

// In badRowsDropped six entries shrink to one: the number, the bare string and the objects without
// a usable text url go, and "ok" stays although its name is a number, which is read as no name.
// One bad row therefore does not spoil the list, but a wrong outer shape gives nullopt.
INSTANTIATE_TEST_SUITE_P(
    Answers, CatalogueReader,
    ::testing::Values(
        RowsCase{"empty", R"({"backgrounds":[]})", QList<BackgroundRow>{}},
        RowsCase{"rows", R"({"backgrounds":[{"url":"u1","name":"One"},{"url":"u2","name":null},{"url":"u3"}]})",
                 QList<BackgroundRow>{{"u1", "One"}, {"u2", ""}, {"u3", ""}}},
        RowsCase{"badRowsDropped",
                 R"({"backgrounds":[1,{"name":"x"},{"url":""},{"url":5},{"url":"ok","name":7},"u"]})",
                 QList<BackgroundRow>{{"ok", ""}}},
        RowsCase{"noList", R"({"items":[]})", std::nullopt},
        RowsCase{"listNotAList", R"({"backgrounds":{"url":"x"}})", std::nullopt},
        RowsCase{"notAnObject", R"([{"url":"x"}])", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the page ----

class RoomBackgroundPickerTest : public kv::test::MediaSettingsFixture {
protected:
    void SetUp() override
    {
        MediaSettingsFixture::SetUp();
        kv::core::DiskImageCache::Options o;
        o.folder = dir.filePath(QStringLiteral("cache"));
        cache = std::make_unique<kv::core::DiskImageCache>(o);
    }
    void TearDown() override
    {
        // The window goes before the cache, because pages opened on it were handed the raw cache
        // pointer.
        window.reset();
        cache.reset();
        MediaSettingsFixture::TearDown();
    }
    BackgroundCatalogue& catalogue() { return BackgroundCatalogue::of(standIn()); }
    // The current value is either "none" or a picture's full address, the same form the tiles
    // carry. The room can be replaced so that the odd ids further down use the same path.
    RoomBackgroundPicker* open(const QString& current, const QString& room = QStringLiteral("1001"))
    {
        auto* page = new RoomBackgroundPicker(*window, client(), room, current, cache.get(), kv::core::AppLang::en);
        page->show();
        follow(page);
        return page;
    }
    // True once loading is over, whether it ended in loaded or failed, so callers still check
    // which of the two it was.
    static bool settled(RoomBackgroundPicker* page)
    {
        return waitUntil([&] { return page->catalogue() != RoomBackgroundPicker::Catalogue::loading; });
    }
    QString url(const char* file) const
    {
        // The cast lets this const helper call the fixture's baseUrl(). The text is compared
        // character for character with the tiles' values, so a doubled slash would break the
        // match.
        return const_cast<RoomBackgroundPickerTest*>(this)->baseUrl().toString(QUrl::StripTrailingSlash) +
               "/test-images/" + file;
    }
    // Gives the indexes of the marked tiles as a list, so a test expecting {0} also fails when a
    // second tile is marked by mistake.
    static QList<int> selected(RoomBackgroundPicker* page)
    {
        QList<int> out;
        for (int i = 0; i < page->tiles().size(); ++i) {
            if (page->tiles().at(i)->isSelected())
                out << i;
        }
        return out;
    }

    QTemporaryDir dir;
    std::unique_ptr<kv::core::DiskImageCache> cache;
};

TEST_F(RoomBackgroundPickerTest, ShowsNoneFirstThenTheCatalogueInTwoColumnsWithCaptionsOnlyWhereNamed)
{
    RoomBackgroundPicker* page = open("none");
    ASSERT_TRUE(settled(page));
    ASSERT_EQ(page->catalogue(), RoomBackgroundPicker::Catalogue::loaded);
    const auto& tiles = page->tiles();
    // Five catalogue rows follow the "none" tile, so row n of the catalogue, counted from 1, is
    // tile n.
    ASSERT_EQ(tiles.size(), 6);
    EXPECT_TRUE(tiles.at(0)->isNoneTile());
    EXPECT_EQ(tiles.at(0)->value(), "none");
    EXPECT_EQ(tiles.at(0)->caption(), "No background");
    EXPECT_EQ(selected(page), QList<int>{0});
    EXPECT_EQ(tiles.at(1)->value(), url("solid-1B5E20.png"));
    EXPECT_EQ(tiles.at(1)->caption(), "غابة");
    EXPECT_TRUE(tiles.at(1)->hasCaptionStrip());
    EXPECT_EQ(tiles.at(3)->value(), url("solid-B71C1C.png"));
    EXPECT_FALSE(tiles.at(3)->hasCaptionStrip());
    // Two columns, tiles 0.72 as wide as tall.
    EXPECT_EQ(tiles.at(0)->y(), tiles.at(1)->y());
    EXPECT_NE(tiles.at(0)->x(), tiles.at(1)->x());
    EXPECT_EQ(tiles.at(0)->x(), tiles.at(2)->x());
    EXPECT_GT(tiles.at(2)->y(), tiles.at(0)->y());
    // The tolerance leaves room for whole-pixel sizes, which rarely hit 0.72 exactly.
    EXPECT_NEAR(double(tiles.at(1)->width()) / tiles.at(1)->height(), 0.72, 0.02);
    // The pictures load through the cache; the missing one shows the failed look.
    ASSERT_TRUE(waitUntil([&] { return tiles.at(1)->picture()->state() == kv::core::PictureView::State::shown; }));
    ASSERT_TRUE(waitUntil([&] { return tiles.at(4)->picture()->state() == kv::core::PictureView::State::failed; }));
    EXPECT_EQ(catalogue().roomIds(), QStringList{"1001"});
}

TEST_F(RoomBackgroundPickerTest, AnEmptyCatalogueShowsOnlyNoneAndAnUnknownCurrentValueMarksNothing)
{
    // Set before the page opens, since opening it is what asks for the catalogue.
    catalogue().setRows({});
    RoomBackgroundPicker* page = open("https://elsewhere.invalid/old.png");
    ASSERT_TRUE(settled(page));
    ASSERT_EQ(page->tiles().size(), 1);
    EXPECT_TRUE(page->tiles().first()->isNoneTile());
    // An address outside the catalogue does not fall back to marking "none", which would misstate
    // what the room has now.
    EXPECT_TRUE(selected(page).isEmpty());
}

TEST_F(RoomBackgroundPickerTest, TheCurrentPictureIsMarked)
{
    RoomBackgroundPicker* page = open(url("solid-0D47A1.png"));
    ASSERT_TRUE(settled(page));
    EXPECT_EQ(selected(page), QList<int>{2});
}

// A failure differs from an empty catalogue: here even the "none" tile is absent, so nothing can
// be saved from a page that failed to load.
TEST_F(RoomBackgroundPickerTest, AFailedCatalogueShowsItsErrorAndNoTiles)
{
    catalogue().setFailure(500);
    RoomBackgroundPicker* page = open("none");
    ASSERT_TRUE(settled(page));
    EXPECT_EQ(page->catalogue(), RoomBackgroundPicker::Catalogue::failed);
    EXPECT_TRUE(page->tiles().isEmpty());
    EXPECT_FALSE(page->errorLabel()->isHidden());
    EXPECT_EQ(page->errorLabel()->text(), "Action failed: Exception: backgrounds: 500");
    // Plain text keeps any markup in an error message from being rendered.
    EXPECT_EQ(page->errorLabel()->textFormat(), Qt::PlainText);
}

TEST_F(RoomBackgroundPickerTest, ATapSavesAtOnceAndOtherTapsAreIgnoredWhileItRuns)
{
    enterAs("decorator", {"room.background"});
    RoomBackgroundPicker* page = open("none");
    ASSERT_TRUE(settled(page));
    // Holding the answer keeps the save in progress for as long as the test needs to look at it.
    admin().setHeld(true);
    QTest::mouseClick(page->tiles().at(2), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return admin().requests().size() == 1; }));
    EXPECT_TRUE(page->tiles().at(2)->isSaving());
    EXPECT_EQ(page->savingValue(), url("solid-0D47A1.png"));
    QTest::mouseClick(page->tiles().at(1), Qt::LeftButton);
    QTest::mouseClick(page->tiles().at(0), Qt::LeftButton);
    // Calling save() directly goes round the tiles, so the refusal of a second save has to sit in
    // save() itself and not just in the click handling.
    page->save(url("solid-B71C1C.png"));
    // Gives a stray request time to arrive; without it the count could be read too early and pass.
    settle();
    EXPECT_EQ(admin().requests().size(), 1);
    EXPECT_FALSE(page->tiles().at(1)->isSaving());
    admin().setHeld(false);
    ASSERT_TRUE(waitEnded());
    // The outer optional says that the page has ended, the inner one that it ended with a saved
    // value.
    ASSERT_TRUE(*result);
    EXPECT_EQ((*result)->toString(), url("solid-0D47A1.png"));
    EXPECT_EQ(snack(), "Saved ✓");
    EXPECT_EQ(admin().requests().first().body.value("value"), url("solid-0D47A1.png"));
    EXPECT_EQ(admin().settings("1001").value("background"), url("solid-0D47A1.png"));
}

TEST_F(RoomBackgroundPickerTest, ARefusalClearsTheSavingMarkAndKeepsTheSelection)
{
    enterAs("guest", {});
    RoomBackgroundPicker* page = open("none");
    ASSERT_TRUE(settled(page));
    QTest::mouseClick(page->tiles().at(1), Qt::LeftButton);
    EXPECT_EQ(shownMessage(), "Action failed: no_permission");
    EXPECT_FALSE(page->savingValue());
    EXPECT_FALSE(page->tiles().at(1)->isSaving());
    // The mark stays on the old value, because a refused choice was not stored.
    EXPECT_EQ(selected(page), QList<int>{0});
    EXPECT_FALSE(result.has_value());
    // The next tap saves again.
    closeDialogs();
    // Tapping the tile that is already selected still sends a request. The count of 2 shows that
    // the refusal released the page for another save.
    QTest::mouseClick(page->tiles().at(0), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return admin().requests().size() == 2; }));
    EXPECT_FALSE(admin().changedSince("1001", "background"));
}

struct OddRoom {
    const char* name;
    const char* room;
    const char* query;   // as it went over the wire
    const char* target;  // the media path's id as sent
};

class OddRoomIds : public RoomBackgroundPickerTest, public ::testing::WithParamInterface<OddRoom> {};

// Room ids with URL syntax in them must reach the server as one value, both as the catalogue's
// query parameter and as a path segment of the save.
TEST_P(OddRoomIds, GoInEncodedInTheQueryAndThePath)
{
    const OddRoom& c = GetParam();
    const QString room = QString::fromUtf8(c.room);
    enterAs("master", {}, room);
    RoomBackgroundPicker* page = open("none", room);
    ASSERT_TRUE(settled(page));
    ASSERT_EQ(page->catalogue(), RoomBackgroundPicker::Catalogue::loaded);
    ASSERT_EQ(catalogue().rawQueries().size(), 1);
    EXPECT_EQ(catalogue().rawQueries().first(), c.query);
    EXPECT_EQ(catalogue().roomIds().first(), room);
    QTest::mouseClick(page->tiles().at(0), Qt::LeftButton);
    ASSERT_TRUE(waitEnded());
    ASSERT_EQ(admin().requests().size(), 1);
    EXPECT_EQ(admin().requests().first().target, c.target);
    EXPECT_EQ(admin().requests().first().roomId, room);
    // An id such as "1001/../../x", cut at its first slash, would name room 1001, so that room is
    // checked for a stray change.
    EXPECT_FALSE(admin().changedSince("1001", "background"));
}

// In "a&roomId=b+c" the & becomes %26, = becomes %3D and + becomes %2B. Left raw, the & would
// start a second roomId parameter. In dotSegments the slashes become %2F, so the dots form no
// segment of their own and can stay.
INSTANTIATE_TEST_SUITE_P(
    Ids, OddRoomIds,
    ::testing::Values(OddRoom{"blankQueryAndFragment", "10 01?x=1#frag", "roomId=10%2001%3Fx%3D1%23frag",
                              "10%2001%3Fx%3D1%23frag"},
                      OddRoom{"dotSegments", "1001/../../x", "roomId=1001%2F..%2F..%2Fx", "1001%2F..%2F..%2Fx"},
                      OddRoom{"ampersandAndPlus", "a&roomId=b+c", "roomId=a%26roomId%3Db%2Bc", "a%26roomId%3Db%2Bc"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoomBackgroundPickerTest, TheStandInTakesOnlyNoneOrACataloguePicture)
{
    enterAs("master", {});
    kv::admin::RoomSettingsApi api(client());
    EXPECT_EQ(await(api.setBackground("1001", "https://evil.invalid/x.png")).value("reason"), "invalid_value");
    EXPECT_EQ(await(api.setBackground("1001", "")).value("reason"), "invalid_value");
    EXPECT_FALSE(admin().changedSince("1001", "background"));
    const QJsonObject saved = await(api.setBackground("1001", "none"));
    EXPECT_EQ(saved.value("ok"), QJsonValue(true));
    EXPECT_EQ(saved.value("value"), "none");
}

}  // namespace
