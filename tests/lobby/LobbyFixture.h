/*
 * Runs lobby tests on the app's own routes in a 420 by 900 window, with the API client pointed at
 * an in-process server. SetUp() builds the server first, then the scope with its overrides, then
 * the window and the router, since each step uses the ones before it. Tests change the server's
 * answers through lobby(), act through click() and tapTab(), and read the outcome through topAs()
 * or the scope.
 */
#pragma once

#include "LobbyEndpoints.h"
#include "app/AppRoutes.h"
#include "core/ui/HomeBottomBar.h"
#include "core/nav/Router.h"
#include "core/async/Scope.h"
#include "core/settings/SettingsProviders.h"
#include "core/api/ApiClient.h"
#include "core/api/ServiceProviders.h"
#include "lobby/ApiLobbyApi.h"
#include "lobby/LobbyContext.h"
#include "support/OfflineScope.h"
#include "support/StandInFixture.h"
#include "support/TestWait.h"

#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace kv::test {

// The app's routes over a scope whose lobby talks to the in-process stand-in.
class LobbyFixture : public StandInFixture {
protected:
    void SetUp() override
    {
        StandInFixture::SetUp();
        // The settings file lives in this fixture's temporary directory, so no test sees what
        // another stored.
        prefsPath = dir.filePath(QStringLiteral("p.ini"));
        scope = std::make_unique<core::Scope>();
        scope->overrideValue(core::preferencesProvider, std::make_unique<core::Preferences>(prefsPath));
        makeOffline(*scope);
        scope->overrideValue(core::apiClientProvider,
                             std::make_unique<core::ApiClient>(nullptr, nullptr, core::ApiClient::Options{baseUrl()}));
        scope->overrideWith<lobby::LobbyApi>(lobby::lobbyApiProvider, [](core::Scope& s) {
            return std::make_unique<lobby::ApiLobbyApi>(s.read(core::apiClientProvider));
        });
        stack = std::make_unique<QStackedWidget>();
        stack->resize(420, 900);
        router = std::make_unique<core::Router>(*stack);
        app::registerAppRoutes(*router, *scope);
        stack->show();
    }
    void TearDown() override
    {
        // Reverse order of SetUp(): the router was given references to the window stack and,
        // through the routes, to the scope, so it goes before both.
        router.reset();
        stack.reset();
        scope.reset();
        StandInFixture::TearDown();
    }

    standin::LobbyEndpoints& lobby() { return standin::LobbyEndpoints::of(standIn()); }

    // Null when the page on top has another type, so asserting on the result also checks which
    // page is open.
    template <class W>
    W* topAs() const
    {
        return qobject_cast<W*>(router->topPage());
    }

    // Clicks a point of a widget as a user would.
    static void click(QWidget* w, QPoint at) { QTest::mouseClick(w, Qt::LeftButton, {}, at); }

    // Tabs count from 0. The bar itself tells where a tab lies, so this works in either layout
    // direction.
    void tapTab(core::HomeBottomBar& bar, int tab) { click(&bar, bar.tabRect(tab).center()); }

    QTemporaryDir dir;
    QString prefsPath;
    std::unique_ptr<core::Scope> scope;
    std::unique_ptr<QStackedWidget> stack;
    std::unique_ptr<core::Router> router;
};

}  // namespace kv::test
