#include "LobbyFixture.h"

#include "core/nav/HomeTabs.h"
#include "core/settings/Preferences.h"
#include "core/i18n/Translator.h"
#include "lobby/CountryRoomsScreen.h"
#include "lobby/FavoritesNotifier.h"
#include "lobby/FavoritesTab.h"
#include "lobby/HomeScreen.h"
#include "lobby/LobbyHeader.h"
#include "lobby/LobbyStatusView.h"
#include "lobby/RoomCountsFetch.h"
#include "lobby/RoomListView.h"
#include "lobby/RoomsModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kv::test {

namespace {
const core::Translator ar(core::AppLang::ar);

// Text that isn't a JSON array gives an empty array, which means no rooms.
QJsonArray roomsJson(const char* json) { return QJsonDocument::fromJson(QByteArray(json)).array(); }

class RoomsAndFavoritesTest : public LobbyFixture {
protected:
    // Puts the page on top of home and returns once its first fetch has ended. A timeout isn't
    // reported here, and the result is null if another page is on top.
    lobby::CountryRoomsScreen* openCountry(const QString& id, const QVariant& extra = {})
    {
        router->go(QStringLiteral("/home"));
        router->push(QStringLiteral("/rooms/") + id, extra);
        auto* page = topAs<lobby::CountryRoomsScreen>();
        if (page)
            waitUntil([&] { return !page->fetching(); });
        return page;
    }
    lobby::FavoritesNotifier& favorites() { return scope->read(lobby::favoritesProvider); }
    // Reads the raw preference text, so the tests see exactly what a restart would load.
    std::optional<QString> stored() { return scope->read(core::preferencesProvider).string("favorite_rooms"); }
    QVariant cell(lobby::RoomListView& list, int row, int role)
    {
        return list.rooms().data(list.rooms().index(row), role);
    }
};

// One room per look and state; the record without an id is dropped.
const char* kRooms = R"([
  {"id": 1, "country_id": 7, "name": "قصر الأحباب", "room_type": "royal", "is_open": true, "boosted": true,
   "active_count": 12.7},
  {"id": 2, "country_id": 7, "name": "فضة", "room_type": "silver", "is_open": true, "is_suspended": true,
   "active_count": 3},
  {"id": 3, "country_id": 7, "name": "ذهب", "room_type": "gold", "is_open": "true"},
  {"country_id": 7, "name": "بلا رقم", "is_open": true},
  {"id": 4, "country_id": 7, "name": "برونز", "is_open": true, "is_suspended": false, "active_count": 5}
])";
}  // namespace

TEST_F(RoomsAndFavoritesTest, CardsShowTypeLockCountAndOnlyEnterableOnesOpen)
{
    lobby().setRooms(roomsJson(kRooms));
    auto* page = openCountry("7", QVariantMap{{"name", "الأردن"}, {"accent", 11}});
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(lobby().requests().last().value("countryId"), "7");
    EXPECT_EQ(page->accent(), 11);
    EXPECT_EQ(page->status().mode(), lobby::LobbyStatusView::Mode::content);
    lobby::RoomListView& list = page->list();
    // Five records are sent and the one without an id is dropped. Row 3 is therefore the room with
    // id 4.
    ASSERT_EQ(list.rooms().rowCount(), 4);
    using R = lobby::RoomsModel;
    EXPECT_EQ(cell(list, 0, Qt::DisplayRole).toString(), "🚀 قصر الأحباب");
    // The fractional count 12.7 is cut to 12, not rounded to 13.
    EXPECT_EQ(cell(list, 0, R::CountRole).toInt(), 12);
    EXPECT_FALSE(cell(list, 0, R::LockedRole).toBool());
    EXPECT_TRUE(cell(list, 1, R::LockedRole).toBool());  // suspended
    EXPECT_TRUE(cell(list, 2, R::LockedRole).toBool());  // "true" is not true
    // The unknown type "gold" falls back to bronze.
    EXPECT_EQ(list.rooms().at(2).type(), lobby::RoomType::bronze);
    // A record without active_count shows zero.
    EXPECT_EQ(cell(list, 2, R::CountRole).toInt(), 0);
    EXPECT_EQ(list.rooms().at(1).type(), lobby::RoomType::silver);
    // Grabbing makes the cards paint, so the drawing code runs for each look in the list.
    EXPECT_FALSE(page->grab().isNull());

    // Taps: the enterable card asks to enter; the locked one does nothing.
    QStringList asked;
    // The lambda holds the local list by reference, so no later enter request may come after this
    // test's scope ends.
    QObject::connect(&list, &lobby::RoomListView::enterRequested,
                     [&](const QString& id, const QString& name) { asked << id + ":" + name; });
    click(list.viewport(), list.cardRect(0).center());
    click(list.viewport(), list.cardRect(1).center());
    // Exactly one entry proves both halves: the first tap asked once, and the tap on the suspended
    // room asked nothing.
    EXPECT_EQ(asked, QStringList{"1:قصر الأحباب"});

    // The star works on a locked card too.
    click(list.viewport(), list.starRect(1).center());
    EXPECT_TRUE(favorites().contains("2"));
    EXPECT_TRUE(cell(list, 1, R::StarredRole).toBool());
    EXPECT_EQ(stored(), R"([{"id":"2","name":"فضة","type":"silver"}])");
}

TEST_F(RoomsAndFavoritesTest, EmptyAndFailedRoomsAndRetry)
{
    // This country has no rooms, and no extra values are passed, which is why the header title is
    // empty below.
    auto* page = openCountry("999");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->status().mode(), lobby::LobbyStatusView::Mode::message);
    EXPECT_EQ(page->status().messageText(), ar.tr("no_rooms"));
    EXPECT_EQ(page->header().titleText(), "");

    lobby().setFailStatus(500);
    click(page->header().refreshButton(), page->header().refreshButton()->rect().center());
    EXPECT_EQ(page->status().mode(), lobby::LobbyStatusView::Mode::message);  // kept while fetching
    ASSERT_TRUE(waitUntil([&] { return !page->fetching(); }));
    EXPECT_EQ(page->status().messageText(), ar.tr("retry") + " — " + ar.tr("err_server"));
    // Zero switches the forced failure off again, so the retry can succeed.
    lobby().setFailStatus(0);
    click(page->status().retryButton(), page->status().retryButton()->rect().center());
    ASSERT_TRUE(waitUntil([&] { return !page->fetching(); }));
    EXPECT_EQ(page->status().mode(), lobby::LobbyStatusView::Mode::message);
}

TEST_F(RoomsAndFavoritesTest, FavouritesKeepOrderPersistAndShowLiveCounts)
{
    lobby().setRooms(roomsJson(R"([
      {"id": 5, "country_id": 1, "name": "خمسة", "room_type": "royal", "active_count": 3},
      {"id": 9, "country_id": 1, "name": "تسعة", "room_type": "silver"},
      {"id": 2, "country_id": 1, "name": "اثنان", "is_open": true, "active_count": 8}])"));
    lobby::FavoritesNotifier& favs = favorites();
    // Toggling adds a favourite at the end or removes one that is already there. Room 7 is toggled
    // twice and so leaves no trace, while 5, 9 and 2 keep the order in which they were added, not
    // the order of their ids.
    favs.toggle({"5", "خمسة", "royal"});
    favs.toggle({"9", "تسعة", "silver"});
    favs.toggle({"2", "اثنان", "bronze"});
    favs.toggle({"7", "غائبة", "bronze"});
    favs.toggle({"7", "غائبة", "bronze"});
    EXPECT_EQ(stored(), R"([{"id":"5","name":"خمسة","type":"royal"},{"id":"9","name":"تسعة","type":"silver"},)"
                        R"({"id":"2","name":"اثنان","type":"bronze"}])");

    // The tab is chosen before going home, so the favourites tab is the body of the page that
    // opens.
    scope->read(core::homeTabProvider).set(1);
    router->go("/home");
    auto* tab = qobject_cast<lobby::FavoritesTab*>(topAs<lobby::HomeScreen>()->tabBody());
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !tab->counts().running(); }));
    // The ids go out in favourites order with plain commas, not percent-encoded ones.
    EXPECT_EQ(lobby().requests().last().rawQuery, "ids=5,9,2");
    lobby::RoomListView& list = tab->list();
    ASSERT_EQ(list.rooms().rowCount(), 3);
    EXPECT_EQ(cell(list, 0, lobby::RoomsModel::CountRole).toInt(), 3);
    // Room 9 has no active_count on the server, so its card shows zero.
    EXPECT_EQ(cell(list, 1, lobby::RoomsModel::CountRole).toInt(), 0);
    EXPECT_EQ(cell(list, 2, lobby::RoomsModel::CountRole).toInt(), 8);
    // Favourites are always enterable.
    EXPECT_FALSE(cell(list, 1, lobby::RoomsModel::LockedRole).toBool());

    // Clearing 9's star here removes its card and asks the counts of the rest.
    const int before = lobby().requestCount("/rooms/counts");
    click(list.viewport(), list.starRect(1).center());
    EXPECT_EQ(list.rooms().rowCount(), 2);
    // Both conditions are needed: right after the tap no fetch may be running yet, and waiting for
    // the end alone could succeed before the new request was sent.
    ASSERT_TRUE(waitUntil([&] { return lobby().requestCount("/rooms/counts") == before + 1 && !tab->counts().running(); }));
    EXPECT_EQ(lobby().requests().last().rawQuery, "ids=5,2");

    // A restart reads the same list back.
    lobby::FavoritesNotifier again(scope->read(core::preferencesProvider));
    ASSERT_EQ(again.ids(), (QStringList{"5", "2"}));
    EXPECT_EQ(again.list()[0].name, "خمسة");
}

TEST_F(RoomsAndFavoritesTest, NoFavouritesSendNothingEvenOnRefresh)
{
    scope->read(core::homeTabProvider).set(1);
    router->go("/home");
    auto* home = topAs<lobby::HomeScreen>();
    auto* tab = qobject_cast<lobby::FavoritesTab*>(home->tabBody());
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->status().messageText(), ar.tr("no_favorites"));
    EXPECT_EQ(tab->status().iconText(), "☆");
    // With no ids to ask about, even an explicit refresh must not reach the server.
    click(home->header().refreshButton(), home->header().refreshButton()->rect().center());
    EXPECT_EQ(lobby().requestCount("/rooms/counts"), 0);
}

TEST_F(RoomsAndFavoritesTest, ManyFavouritesAreCountedInBoundedRequests)
{
    // Each id has nine digits, so 400 of them with 399 commas take 3999 characters. One query of
    // at most 1500 can't hold that, which forces at least three requests.
    QJsonArray rooms;
    for (int i = 0; i < 400; ++i)
        rooms.append(QJsonObject{{"id", 100000000 + i}, {"country_id", 1}, {"name", "غرفة"}, {"active_count", i}});
    lobby().setRooms(rooms);
    for (int i = 0; i < 400; ++i)
        favorites().toggle({QString::number(100000000 + i), "غرفة", "bronze"});
    scope->read(core::homeTabProvider).set(1);
    router->go("/home");
    auto* tab = qobject_cast<lobby::FavoritesTab*>(topAs<lobby::HomeScreen>()->tabBody());
    ASSERT_TRUE(waitUntil([&] { return !tab->counts().running(); }));
    EXPECT_GT(lobby().requestCount("/rooms/counts"), 1);
    // The limit is checked on each recorded request, whatever its path.
    for (const auto& r : lobby().requests())
        EXPECT_LE(r.rawQuery.size(), 1500);
    EXPECT_EQ(tab->counts().counts().size(), 400);
    // Row 399 is room 100000399 with count 399, so the counts of the last batch also reach their
    // own rows after the answers are merged.
    EXPECT_EQ(cell(tab->list(), 399, lobby::RoomsModel::CountRole).toInt(), 399);
}

// One stored text and the ids that must survive loading it.
struct StoredCase {
    const char* text;
    const char* ids;  // comma-joined
};
// GoogleTest finds this overload by argument lookup and prints the text instead of the struct's
// bytes.
void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.text; }
class StoredFavourites : public ::testing::TestWithParam<StoredCase> {};
TEST_P(StoredFavourites, BadElementsAreSkippedAndTheRestKept)
{
    QTemporaryDir dir;
    core::Preferences prefs(dir.filePath("p.ini"));
    // The text must be stored before the notifier is built, because the notifier is checked
    // without any further load.
    prefs.setString("favorite_rooms", QString::fromUtf8(GetParam().text));
    lobby::FavoritesNotifier favs(prefs);
    EXPECT_EQ(favs.ids().join(','), QString::fromUtf8(GetParam().ids));
}
// Text that isn't JSON, or whose top level is an object, yields no favourites. In the last case
// the bare 7 and the element without an id are skipped, the numeric id becomes the text
// 12345678901, and the second "5" is dropped as a duplicate.
INSTANTIATE_TEST_SUITE_P(
    Texts, StoredFavourites,
    ::testing::Values(StoredCase{"not json", ""}, StoredCase{R"({"id":"5"})", ""}, StoredCase{"[]", ""},
                      StoredCase{R"([{"id":"5"}])", "5"},
                      StoredCase{R"([{"id":"5"}, 7, {"name":"x"}, {"id":12345678901}, {"id":"5"}])", "5,12345678901"}));

TEST(StoredFavouritesDefaults, OnlyAnIdGivesEmptyNameAndBronze)
{
    QTemporaryDir dir;
    core::Preferences prefs(dir.filePath("p.ini"));
    prefs.setString("favorite_rooms", R"([{"id":"5"}])");
    lobby::FavoritesNotifier favs(prefs);
    ASSERT_EQ(favs.list().size(), 1u);
    EXPECT_EQ(favs.list()[0].name, "");
    EXPECT_EQ(favs.list()[0].type, "bronze");
    // The next toggle writes a clean list.
    favs.toggle({"6", "ستة", "royal"});
    // The defaults filled in at loading are now written out, so the first element gains its empty
    // name and its bronze type.
    EXPECT_EQ(prefs.string("favorite_rooms"),
              R"([{"id":"5","name":"","type":"bronze"},{"id":"6","name":"ستة","type":"royal"}])");
}

}  // namespace kv::test
