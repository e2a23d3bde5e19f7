/*
 * Tests navigation without a main window: a Router on a bare stacked widget, the app's real route
 * table and the observer that turns route names into orientation requests. The fixture opens "/"
 * first, so a test starts with one page on the stack. From there a path goes in, and the tests
 * read the top page, the depth and the last orientation request. The helpers that unpack a route's
 * extra data and the orientation rule are also called directly, where odd inputs are easier to
 * list.
 */
#include "app/AppRoutes.h"
#include "app/OrientationRouteObserver.h"
#include "app/PlaceholderPage.h"
#include "room/screen/RoomScreen.h"
#include "core/ui/HomeBottomBar.h"
#include "settings/SettingsScreen.h"
#include "app/RouteExtras.h"
#include "core/nav/OrientationService.h"
#include "core/nav/Router.h"
#include "core/async/Scope.h"
#include "core/settings/SettingsProviders.h"
#include "games/GameRoute.h"
#include "games/GameUnavailablePage.h"
#include "lobby/CountryRoomsScreen.h"
#include "lobby/LobbyHeader.h"
#include "support/OfflineScope.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace kv;
using Orientation = core::OrientationService::Orientation;

class RouterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes before the routes are registered, as they receive this scope and build their pages
        // from it.
        scope.overrideValue(core::preferencesProvider,
                            std::make_unique<core::Preferences>(dir.filePath(QStringLiteral("p.ini"))));
        test::makeOffline(scope);
        router = std::make_unique<core::Router>(stack);
        observer = std::make_unique<app::OrientationRouteObserver>(orientation);
        // The observer joins before the first go(), so it is there for the navigation that
        // follows.
        router->addObserver(observer.get());
        app::registerAppRoutes(*router, scope);
        ASSERT_TRUE(router->go(QStringLiteral("/")));
    }
    // Null when the top page is a real screen and not a placeholder; callers have to allow for
    // that.
    app::PlaceholderPage* top() const { return qobject_cast<app::PlaceholderPage*>(router->topPage()); }

    QTemporaryDir dir;
    core::Scope scope;
    QStackedWidget stack;
    core::OrientationService orientation;
    std::unique_ptr<core::Router> router;
    std::unique_ptr<app::OrientationRouteObserver> observer;
};

struct RouteCase {
    const char* path;
    const char* name;
};

// Without this gtest prints the raw bytes of the struct. It must stay in the struct's own
// namespace, where gtest finds it by argument lookup.
void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.path; }

class RouteTable : public RouterTest, public ::testing::WithParamInterface<RouteCase> {};

// The name is the route's pattern, not the path: "/rooms/eg" opens "/rooms/:countryId".
TEST_P(RouteTable, EveryPathOpensItsRoute)
{
    ASSERT_TRUE(router->push(QString::fromLatin1(GetParam().path)));
    EXPECT_EQ(router->topName(), QString::fromLatin1(GetParam().name));
    ASSERT_NE(router->topPage(), nullptr);
    // Only a placeholder displays its path, so for a real screen the route name and a page that
    // exists have to do.
    if (top()) {
        EXPECT_EQ(top()->routeText(), QString::fromLatin1(GetParam().path));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Eleven, RouteTable,
    ::testing::Values(RouteCase{"/", "/"}, RouteCase{"/welcome", "/welcome"}, RouteCase{"/auth", "/auth"},
                      RouteCase{"/home", "/home"}, RouteCase{"/settings", "/settings"},
                      RouteCase{"/privacy", "/privacy"}, RouteCase{"/about", "/about"}, RouteCase{"/terms", "/terms"},
                      RouteCase{"/faq", "/faq"}, RouteCase{"/rooms/eg", "/rooms/:countryId"},
                      RouteCase{"/room/r-42", "/room/:roomId"}));

// The number of segments must fit: "/rooms" lacks the country and "/rooms/a/b" has one segment too
// many. A refused push returns false and leaves the stack at its one page.
TEST_F(RouterTest, UnknownPathsAndMissingParametersOpenNothing)
{
    EXPECT_FALSE(router->push(QStringLiteral("/nowhere")));
    EXPECT_FALSE(router->push(QStringLiteral("/rooms")));
    EXPECT_FALSE(router->push(QStringLiteral("/rooms/a/b")));
    EXPECT_EQ(router->depth(), 1);
}

TEST_F(RouterTest, GoReplacesTheStackAndPopStopsAtTheLastPage)
{
    router->push(QStringLiteral("/home"));
    router->push(QStringLiteral("/rooms/sa"), QStringLiteral("KSA"));
    // "/" from SetUp, "/home" and "/rooms/sa" make three. go() drops them all for its own page,
    // and pop() then refuses to remove the last one.
    EXPECT_EQ(router->depth(), 3);
    router->go(QStringLiteral("/auth"));
    EXPECT_EQ(router->depth(), 1);
    EXPECT_EQ(router->topName(), "/auth");
    EXPECT_FALSE(router->pop());
}

// The extra data has three forms: a plain text is the country's name, a map may hold name and
// accent, and anything else counts as nothing.
TEST(CountryRouteArgs, TextMapOrNothing)
{
    auto text = app::countryRouteArgs(QStringLiteral("eg"), QStringLiteral("مصر"));
    EXPECT_EQ(text.name, QStringLiteral("مصر"));
    EXPECT_FALSE(text.accent.has_value());

    auto map = app::countryRouteArgs(QStringLiteral("eg"),
                                     QVariantMap{{"name", QStringLiteral("Egypt")}, {"accent", 3.7}});
    EXPECT_EQ(map.name, "Egypt");
    // The accent is cut to a whole number, not rounded: 3.7 gives 3, where rounding would give 4.
    EXPECT_EQ(map.accent, 3);

    auto none = app::countryRouteArgs(QStringLiteral("eg"), QVariant());
    EXPECT_EQ(none.name, "");
    EXPECT_FALSE(none.accent.has_value());

    // A list is neither text nor map. It is ignored without an error, just like an empty QVariant.
    auto odd = app::countryRouteArgs(QStringLiteral("eg"), QVariantList{1, 2});
    EXPECT_EQ(odd.name, "");
    EXPECT_FALSE(odd.accent.has_value());

    // The two fields treat a wrong type differently: the number 7 becomes the name "7", while an
    // accent that is not a number is left out.
    auto numberName = app::countryRouteArgs(QStringLiteral("eg"), QVariantMap{{"name", 7}, {"accent", "x"}});
    EXPECT_EQ(numberName.name, "7");
    EXPECT_FALSE(numberName.accent.has_value());
}

TEST_F(RouterTest, CountryPageGetsNameAndAccent)
{
    router->push(QStringLiteral("/rooms/eg"), QVariantMap{{"name", QStringLiteral("Egypt")}, {"accent", 2}});
    auto* page = qobject_cast<lobby::CountryRoomsScreen*>(router->topPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->countryId(), "eg");
    EXPECT_EQ(page->header().titleText(), "Egypt");
    EXPECT_EQ(page->accent(), 2);
    // A second country without extra data must not inherit the first one's name or accent; both
    // pages are on the stack at this point.
    router->push(QStringLiteral("/rooms/iq"));
    page = qobject_cast<lobby::CountryRoomsScreen*>(router->topPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->countryId(), "iq");
    EXPECT_EQ(page->header().titleText(), "");
    EXPECT_FALSE(page->accent().has_value());
    // An escaped segment reaches the page as the id it stands for.
    router->push(QStringLiteral("/rooms/a%2Fb"));
    // The path is split before it is decoded, so "a%2Fb" stays one segment. The same id with a
    // bare slash would be "/rooms/a/b", which has no route.
    EXPECT_EQ(qobject_cast<lobby::CountryRoomsScreen*>(router->topPage())->countryId(), "a/b");
}

TEST_F(RouterTest, RoomRouteWithoutExtraGetsAnEmptyJoinMap)
{
    // Extra data that is missing or is not a map gives an empty map, so the room opens as a guest
    // without join details instead of failing.
    EXPECT_TRUE(app::roomRouteExtra(QVariant()).isEmpty());
    EXPECT_TRUE(app::roomRouteExtra(QStringLiteral("text")).isEmpty());
    router->push(QStringLiteral("/room/r1"));
    auto* room = qobject_cast<room::RoomScreen*>(router->topPage());
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->roomId(), "r1");
    EXPECT_EQ(room->role(), "guest");
    EXPECT_TRUE(room->joinInfo().map().isEmpty());
    // Without a URL and token the room makes no connection.
    EXPECT_EQ(room->session().connState(), room::RoomConnState::idle);
}

TEST_F(RouterTest, TheRoomsAppSettingsEntryPushesSettingsWithoutTheHomeBar)
{
    router->push(QStringLiteral("/room/r1"));
    auto* room = qobject_cast<room::RoomScreen*>(router->topPage());
    ASSERT_NE(room, nullptr);
    // Calls the option handler directly with the entry's id, so the menu itself need not be
    // opened.
    room->onOptionSelected(QStringLiteral("user_settings"));
    auto* page = qobject_cast<settings::SettingsScreen*>(router->topPage());
    ASSERT_NE(page, nullptr);
    stack.show();
    // The page may have no bar at all or a hidden one; both pass.
    EXPECT_FALSE(page->bottomBar() && page->bottomBar()->isVisibleTo(page));
    ASSERT_TRUE(router->pop());
    // The very same screen object has to come back, so opening the settings must not rebuild the
    // room.
    EXPECT_EQ(router->topPage(), room);
}

// The observer judges by route name alone, so bare labels can serve as the game pages.
TEST_F(RouterTest, GamePagesSetOrientationAndPopRestoresPortrait)
{
    router->push(QStringLiteral("/room/r1"));
    EXPECT_EQ(orientation.lastRequest(), Orientation::portraitUp);

    // This request is portrait like the one before it; the landscape game below is what shows a
    // change.
    router->pushNamed(games::gameRouteName(QStringLiteral("ludo")), new QLabel);
    EXPECT_EQ(orientation.lastRequest(), Orientation::portraitUp);
    router->pop();

    router->pushNamed(games::gameRouteName(QStringLiteral("warDrums")), new QLabel);
    EXPECT_EQ(orientation.lastRequest(), Orientation::landscape);

    // A dialog or sheet over the game changes nothing, opening or closing.
    const int before = orientation.requestCount();
    // Popups sit on the same stack of routes, so the observer has to tell them from pages. The
    // count is compared as well, because a repeated landscape request would leave lastRequest()
    // unchanged.
    router->pushPopup(QStringLiteral("dialog"), new QLabel);
    router->pop();
    EXPECT_EQ(orientation.requestCount(), before);
    EXPECT_EQ(orientation.lastRequest(), Orientation::landscape);

    // Closing the game applies the orientation of the page that comes back to the top, here the
    // room.
    router->pop();
    EXPECT_EQ(router->topName(), "/room/:roomId");
    EXPECT_EQ(orientation.lastRequest(), Orientation::portraitUp);
}

TEST_F(RouterTest, GameRoutesOfTheTableGiveThePlainPageWithoutAGame)
{
    // Opened by path there is no game widget to show, so both forms of game route have to give the
    // plain page with its notice.
    for (const char* path : {"/game:portrait/ludo", "/game/warDrums"}) {
        ASSERT_TRUE(router->push(QString::fromLatin1(path))) << path;
        auto* page = qobject_cast<games::GameUnavailablePage*>(router->topPage());
        ASSERT_TRUE(page) << path;
        EXPECT_EQ(page->label()->text(), QStringLiteral("اللعبة غير متاحة بعد"));
        ASSERT_TRUE(router->pop());
    }
    ASSERT_TRUE(router->push(QStringLiteral("/game/warDrums")));
    // Even without a game the route name decides, and this page still asks for landscape.
    EXPECT_EQ(orientation.lastRequest(), Orientation::landscape);
}

// Only push and pop lead to a request. After go() from a landscape game the last request is still
// landscape, even though "/home" by itself would give portrait.
TEST_F(RouterTest, GoChangesNoOrientation)
{
    router->pushNamed(QStringLiteral("/game/warDrums"), new QLabel);
    const int before = orientation.requestCount();
    router->go(QStringLiteral("/home"));
    EXPECT_EQ(orientation.requestCount(), before);
}

TEST(OrientationRule, ByRouteName)
{
    using O = app::OrientationRouteObserver;
    // Both game forms begin with "/game", so that prefix alone cannot decide; the ":portrait" mark
    // has to be taken into account.
    EXPECT_EQ(O::orientationFor("/game:portrait/hand"), Orientation::portraitUp);
    EXPECT_EQ(O::orientationFor("/game/warDrums"), Orientation::landscape);
    EXPECT_EQ(O::orientationFor("/game"), Orientation::landscape);
    EXPECT_EQ(O::orientationFor("/home"), Orientation::portraitUp);
    // A route without a name counts as an ordinary page and gives portrait.
    EXPECT_EQ(O::orientationFor(""), Orientation::portraitUp);
}

}  // namespace
