/*
 * Drives the home page with simulated mouse clicks and checks which tab body, page or dialog
 * appears, while an in-process server gives the answers. home() and countriesTab() look up the
 * current page on each call, so a test can tap its way elsewhere and ask again. countriesShown()
 * runs the wait that has to come before the country list is read, as the list is fetched
 * asynchronously. Answers, delays and failures set through lobby() stay in force until the test
 * sets them again.
 */
#include "LobbyFixture.h"

#include "core/nav/HomeTabs.h"
#include "core/ui/MessageDialog.h"
#include "core/i18n/Translator.h"
#include "lobby/CountriesModel.h"
#include "lobby/CountriesStore.h"
#include "lobby/CountriesTab.h"
#include "lobby/CountryListView.h"
#include "lobby/CountryRoomsScreen.h"
#include "lobby/FavoritesTab.h"
#include "lobby/HomeScreen.h"
#include "lobby/LobbyHeader.h"
#include "lobby/LobbyStatusView.h"
#include "lobby/MoreMenuRow.h"
#include "lobby/MoreTab.h"
#include "lobby/RatingDialog.h"
#include "lobby/RoomSearchScreen.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QJsonArray>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kv::test {

namespace {
// Expected texts are looked up by key, so rewording a translation leaves these tests passing while
// showing the wrong key fails them.
const core::Translator ar(core::AppLang::ar);

class HomeScreenTest : public LobbyFixture {
protected:
    // Navigates only when another page is on top, so repeated calls in one test stay on the page
    // already open. topAs() gives null if that page is not a HomeScreen.
    lobby::HomeScreen* home()
    {
        if (router->topName() != QLatin1String("/home"))
            router->go(QStringLiteral("/home"));
        return topAs<lobby::HomeScreen>();
    }
    // Null while the body of another tab is shown. Because it goes through home(), a call can also
    // navigate.
    lobby::CountriesTab* countriesTab() { return qobject_cast<lobby::CountriesTab*>(home()->tabBody()); }
    // Waits for the view to leave loading and for the provider to stop fetching. The mode alone is
    // not enough: during a refresh the old list stays in content mode, so the wait would end at
    // once with the old rows. Error and message modes also count as shown, so callers check the
    // mode themselves.
    bool countriesShown()
    {
        return waitUntil([&] {
            // Looked up on each poll, since the body may be replaced meanwhile; a null tab counts
            // as not shown yet.
            auto* tab = countriesTab();
            return tab && tab->status().mode() != lobby::LobbyStatusView::Mode::loading &&
                   !scope->read(lobby::countriesProvider).fetching();
        });
    }
};
}  // namespace

TEST_F(HomeScreenTest, StartsOnCountriesRightToLeftAndKeepsTheTabAcrossPages)
{
    lobby::HomeScreen* page = home();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->shownTab(), 0);
    EXPECT_EQ(page->layoutDirection(), Qt::RightToLeft);
    // isVisibleTo() asks whether the button would show if the page did, so the result does not
    // hang on the window's own state.
    EXPECT_TRUE(page->header().refreshButton()->isVisibleTo(page));

    tapTab(page->bottomBar(), 3);
    // Read again after the tap, so the checks hold whether the router kept the page or built a new
    // one.
    page = topAs<lobby::HomeScreen>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->shownTab(), 3);
    // Changing tab must not push a page, or going back would step through tabs.
    EXPECT_EQ(router->depth(), 1);
    auto* more = qobject_cast<lobby::MoreTab*>(page->tabBody());
    ASSERT_NE(more, nullptr);
    EXPECT_FALSE(page->header().refreshButton()->isVisibleTo(page));

    click(more->rows()[4], more->rows()[4]->rect().center());  // about_us
    EXPECT_EQ(router->topName(), "/about");
    router->pop();
    EXPECT_EQ(topAs<lobby::HomeScreen>()->shownTab(), 3);

    tapTab(topAs<lobby::HomeScreen>()->bottomBar(), 2);
    page = topAs<lobby::HomeScreen>();
    EXPECT_NE(qobject_cast<lobby::RoomSearchScreen*>(page->tabBody()), nullptr);
    EXPECT_FALSE(page->header().refreshButton()->isVisibleTo(page));
    tapTab(page->bottomBar(), 1);
    page = topAs<lobby::HomeScreen>();
    EXPECT_NE(qobject_cast<lobby::FavoritesTab*>(page->tabBody()), nullptr);
    EXPECT_TRUE(page->header().refreshButton()->isVisibleTo(page));
}

TEST_F(HomeScreenTest, CountryTileOpensItsRoomsWithNameAndAccent)
{
    ASSERT_TRUE(countriesShown());
    lobby::CountryListView& list = countriesTab()->list();
    EXPECT_EQ(countriesTab()->status().mode(), lobby::LobbyStatusView::Mode::content);
    ASSERT_EQ(list.countries().rowCount(), lobby().countries().size());
    EXPECT_EQ(list.countries().data(list.countries().index(0), Qt::DisplayRole).toString(), "مصر");

    // Tile 1 is the second row. The checks below expect id "2" but accent 1, so the accent follows
    // the row's position and not the id.
    click(list.viewport(), list.tileRect(1).center());
    auto* rooms = topAs<lobby::CountryRoomsScreen>();
    ASSERT_NE(rooms, nullptr);
    EXPECT_EQ(router->depth(), 2);
    EXPECT_EQ(rooms->countryId(), "2");
    EXPECT_EQ(rooms->header().titleText(), "السعودية");
    EXPECT_EQ(rooms->accent(), 1);

    // A tap on the favourites tab of its bar leaves for the home page alone.
    tapTab(rooms->bottomBar(), 1);
    EXPECT_EQ(router->depth(), 1);
    EXPECT_EQ(topAs<lobby::HomeScreen>()->shownTab(), 1);
}

TEST_F(HomeScreenTest, LargeNumericIdOpensItsIntegerPath)
{
    ASSERT_TRUE(countriesShown());
    const int last = int(lobby().countries().size()) - 1;
    // Guards the test data: 12345678901 is above the 32-bit limit of 2147483647, so an id squeezed
    // through an int or written with an exponent would give a different path.
    ASSERT_EQ(lobby().countries().at(last).toObject().value("id").toDouble(), 12345678901.0);
    // The last tile can lie below the visible part, and a click only reaches a point inside the
    // viewport.
    countriesTab()->list().scrollToBottom();
    lobby::CountryListView& list = countriesTab()->list();
    click(list.viewport(), list.tileRect(last).center());
    auto* rooms = topAs<lobby::CountryRoomsScreen>();
    ASSERT_NE(rooms, nullptr);
    EXPECT_EQ(router->stack().back().name, "/rooms/:countryId");
    EXPECT_EQ(rooms->countryId(), "12345678901");
    EXPECT_EQ(rooms->accent(), last);
    // The last request is read only after the rooms fetch has ended; earlier it could still be the
    // one for the countries.
    ASSERT_TRUE(waitUntil([&] { return !rooms->fetching(); }));
    EXPECT_EQ(lobby().requests().last().rawQuery, "countryId=12345678901");
}

TEST_F(HomeScreenTest, FailedCountriesShowTheErrorAndRetryFetchesAgain)
{
    // Set before the wait, so that the awaited answer is already a failure.
    lobby().setFailStatus(503);
    ASSERT_TRUE(countriesShown());
    lobby::LobbyStatusView& status = countriesTab()->status();
    EXPECT_EQ(status.mode(), lobby::LobbyStatusView::Mode::error);
    // A sentence for the user, not the exception's text.
    EXPECT_EQ(status.messageText(), ar.tr("retry") + " — " + ar.tr("err_server"));
    EXPECT_EQ(status.retryButton()->text(), ar.tr("retry"));

    // The kept error shows at once when the tab is built again.
    tapTab(home()->bottomBar(), 2);
    tapTab(home()->bottomBar(), 0);
    // There is no wait after the taps: a tab that started over would still be loading here.
    EXPECT_EQ(countriesTab()->status().mode(), lobby::LobbyStatusView::Mode::error);

    lobby().setFailStatus(0);
    // Counted after the failed fetch, so the check for one more request catches both a retry that
    // does nothing and one that fetches twice.
    const int before = lobby().requestCount("/countries");
    // The status reference above belongs to the body from before the tab change, so the view is
    // looked up again.
    click(countriesTab()->status().retryButton(), countriesTab()->status().retryButton()->rect().center());
    ASSERT_TRUE(countriesShown());
    EXPECT_EQ(lobby().requestCount("/countries"), before + 1);
    EXPECT_EQ(countriesTab()->status().mode(), lobby::LobbyStatusView::Mode::content);
}

TEST_F(HomeScreenTest, RefreshKeepsTheListUntilTheNewAnswerAndConnectivityRetriesAFailure)
{
    ASSERT_TRUE(countriesShown());
    lobby().setRawAnswer("/countries", 200, R"({"countries": []})");
    // The delay leaves a window in which the old list can be seen while the new answer is pending.
    lobby().setDelayMs(200);
    click(home()->header().refreshButton(), home()->header().refreshButton()->rect().center());
    EXPECT_EQ(countriesTab()->status().mode(), lobby::LobbyStatusView::Mode::content);
    ASSERT_TRUE(countriesShown());
    // An empty list is shown as a message, not as content without rows.
    EXPECT_EQ(countriesTab()->status().mode(), lobby::LobbyStatusView::Mode::message);
    EXPECT_EQ(countriesTab()->status().messageText(), ar.tr("countries"));

    lobby().setRawAnswer("/countries", 500, "{}");
    lobby().setDelayMs(0);
    auto& store = scope->read(lobby::countriesProvider);
    store.invalidate();
    ASSERT_TRUE(countriesShown());
    ASSERT_TRUE(store.error());
    // Changed before the retry starts. One row tells this answer apart from the empty list fetched
    // earlier.
    lobby().setRawAnswer("/countries", 200, R"({"countries": [{"id": 1, "name": "x"}]})");
    store.connectivityRestored();
    ASSERT_TRUE(countriesShown());
    EXPECT_FALSE(store.error());
    EXPECT_EQ(countriesTab()->list().countries().rowCount(), 1);
}

TEST_F(HomeScreenTest, MoreTabShowsRatingSubtitlesAndShareCopiesTheText)
{
    // Only "app" has figures, so row 2 gets a subtitle and row 3, for support, gets none.
    lobby().setRatings(QJsonObject{{"app", QJsonObject{{"count", 3}, {"avg", 4}}}});
    // The tab is chosen through the provider before home() is called, so no tap is needed.
    scope->read(core::homeTabProvider).set(3);
    auto* more = qobject_cast<lobby::MoreTab*>(home()->tabBody());
    ASSERT_NE(more, nullptr);
    ASSERT_TRUE(waitUntil([&] { return more->summary().has_value(); }));
    ASSERT_EQ(more->rows().size(), 8u);
    EXPECT_EQ(more->rows()[0]->label(), ar.tr("settings"));
    EXPECT_EQ(more->rows()[2]->subtitle(), "⭐ 4.0 · 3");
    EXPECT_FALSE(more->rows()[3]->subtitle().has_value());

    click(more->rows()[1], more->rows()[1]->rect().center());
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(ar.tr("share_text") + "\n"));
    // The notice is searched from the window, since it need not be a child of the page that opened
    // it.
    auto* notice = stack->window()->findChild<core::MessageDialog*>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->message(), ar.tr("share_copied"));
    EXPECT_FALSE(notice->isErrorLook());

    click(more->rows()[0], more->rows()[0]->rect().center());
    EXPECT_EQ(router->topName(), "/settings");
}

TEST_F(HomeScreenTest, RatingRowsOpenTheRatingDialogAndItsCloseRefreshesTheFigures)
{
    scope->read(core::homeTabProvider).set(3);
    auto* more = qobject_cast<lobby::MoreTab*>(home()->tabBody());
    ASSERT_NE(more, nullptr);
    ASSERT_TRUE(waitUntil([&] { return more->summary().has_value(); }));
    // Taken once the first summary has arrived, so the extra request counted at the end belongs to
    // closing the dialog.
    const int summaries = lobby().requestCount(QStringLiteral("/ratings/summary"));

    click(more->rows()[3], more->rows()[3]->rect().center());
    QPointer<lobby::RatingDialog> dialog = stack->window()->findChild<lobby::RatingDialog*>();
    ASSERT_FALSE(dialog.isNull());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->kind(), QStringLiteral("support"));
    EXPECT_EQ(dialog->title(), ar.tr("rate_support"));
    EXPECT_EQ(dialog->layoutDirection(), Qt::RightToLeft);

    click(dialog->cancelButton(), dialog->cancelButton()->rect().center());
    ASSERT_TRUE(waitUntil([&] {
        // An object released with deleteLater() can outlive processEvents(), so deferred deletes
        // are delivered by hand; otherwise the pointer might never turn null during the wait.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return dialog.isNull() && lobby().requestCount(QStringLiteral("/ratings/summary")) == summaries + 1;
    }));
}

}  // namespace kv::test
