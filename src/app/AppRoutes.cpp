/*
 * Tells the router how to build the page for each path, and the game page registry how to build
 * the page for each kind of game. Pages are made when a route is opened, and most of their
 * services are read from the scope at that moment. A game takes two steps: the game route looks up
 * the kind in the registry, which has the factory registered here build the page over the
 * session's client. The room page gets the widest set of services, along with callbacks that lead
 * back to the router.
 */
#include "app/AppRoutes.h"

#include "app/GuestAuthScreen.h"
#include "app/RouteExtras.h"
#include "app/StartGateScreen.h"
#include "core/records/RoomJoinInfo.h"
#include "core/backend/BackendClient.h"
#include "cosmetics/CosmeticsApi.h"
#include "cosmetics/effects/EffectVideoPlayer.h"
#include "cosmetics/effects/EntryVideoFiles.h"
#include "core/nav/Router.h"
#include "core/api/ServiceProviders.h"
#include "core/settings/SettingsProviders.h"
#include "core/nav/HomeTabs.h"
#include "games/GamePages.h"
#include "games/GameNavigation.h"
#include "games/GameSession.h"
#include "games/ludo/page/LudoGamePage.h"
#include "games/GameSnackBar.h"
#include "games/war_drums/WarDrumsGamePage.h"
#include "core/async/QtScheduler.h"
#include "core/ui/RoomNoticeCenter.h"
#include "games/hand/HandGamePage.h"
#include "core/pictures/DiskImageCache.h"
#include "legal/LegalPage.h"
#include "legal/WelcomePage.h"
#include "settings/SettingsScreen.h"
#include "legal/LegalSource.h"
#include "lobby/CountryRoomsScreen.h"
#include "lobby/HomeScreen.h"
#include "lobby/LobbyContext.h"
#include "core/async/QtScheduler.h"
#include "core/host/NativeHost.h"
#include "core/identity/DeviceIdentity.h"
#include "core/records/PendingLeave.h"
#include "core/ui/RoomNoticeCenter.h"
#include "core/feeds/FeedProviders.h"
#include "room/screen/RoomScreen.h"
#include "room/sfu/MediaDevicesProvider.h"
#include "room/sfu/RoomFactory.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QUrl>

namespace kv::app {

// The factories keep references to the router, the scope and the settings, so these must live as
// long as a route can be opened or a page can call back.
void registerAppRoutes(core::Router& router, core::Scope& scope)
{
    core::AppSettingsNotifier& settings = scope.read(core::appSettingsProvider);
    router.addRoute(QStringLiteral("/"), [&settings, &scope, &router](const core::RouteMatch&) {
        return new StartGateScreen(settings, scope.read(core::authServiceProvider),
                                   scope.read(core::preferencesProvider), router);
    });
    router.addRoute(QStringLiteral("/auth"), [&settings, &scope, &router](const core::RouteMatch&) {
        return new GuestAuthScreen(settings, scope.read(core::authServiceProvider), router);
    });
    router.addRoute(QStringLiteral("/welcome"), [&settings, &router, &scope](const core::RouteMatch&) {
        return new legal::WelcomePage(settings, scope.read(core::preferencesProvider), router);
    });
    router.addRoute(QStringLiteral("/settings"), [&settings, &router, &scope](const core::RouteMatch&) {
        // The last argument is true here and false where the room opens the same screen, which is
        // shown without the home bar.
        return new settings::SettingsScreen(settings, router, scope.read(core::homeTabProvider), true);
    });
    using Legal = legal::LegalPage::Kind;
    const std::pair<const char*, Legal> legalRoutes[] = {
        {"/privacy", Legal::privacy}, {"/about", Legal::about}, {"/terms", Legal::terms}, {"/faq", Legal::faq}};
    for (const auto& [path, kind] : legalRoutes) {
        // kind is captured by value, since the table and the loop variables are gone by the time a
        // route is opened; the path is copied into a QString at once.
        router.addRoute(QString::fromLatin1(path), [&settings, &router, &scope, kind](const core::RouteMatch&) {
            return new legal::LegalPage(kind, settings, &router, scope.read(legal::legalSourceProvider));
        });
    }
    router.addRoute(QStringLiteral("/home"), [&router, &scope](const core::RouteMatch&) {
        return new lobby::HomeScreen(lobby::LobbyContext::fromScope(scope, &router));
    });
    router.addRoute(QStringLiteral("/rooms/:countryId"), [&router, &scope](const core::RouteMatch& m) {
        // The tile put the id in as one escaped path segment.
        const QString id = QUrl::fromPercentEncoding(m.params.value(QStringLiteral("countryId")).toUtf8());
        // The id comes from the path, while extra is what the opener passed along; together they
        // give the page its country, name and accent.
        const CountryRouteArgs a = countryRouteArgs(id, m.extra);
        return new lobby::CountryRoomsScreen(lobby::LobbyContext::fromScope(scope, &router), a.countryId, a.name,
                                             a.accent);
    });
    // The ludo page over the session's client; its leave message shows over the room.
    scope.read(games::gamePagesProvider).add(QStringLiteral("ludo"), [&scope, &router](games::GameClient& client) -> QWidget* {
        auto snack = [&router](const QString& text, int ms) {
            // Runs on a later turn of the event loop and asks for the top widget only then, so a
            // page that closes in the meantime is not the one written over. The text is copied
            // because the reference ends with this call. With the router as context, the timer is
            // dropped if the router is destroyed.
            QTimer::singleShot(0, &router, [&router, text, ms] {
                games::showGameSnackOver(router.topWidget(), text, std::chrono::milliseconds(ms));
            });
        };
        games::LudoGamePage::Services services{scope.read(games::gameSessionProvider), &router,
                                               scope.read(core::schedulerProvider), std::move(snack)};
        return new games::LudoGamePage(client, std::move(services));
    });
    // War drums: leaving ends the session and closes the page; its last words show over the room.
    scope.read(games::gamePagesProvider).add(QStringLiteral("warDrums"), [&scope, &router](games::GameClient& client) -> QWidget* {
        games::GameSession& session = scope.read(games::gameSessionProvider);
        games::WarDrumsPageHost host;
        host.leave = [&session, &router] {
            // The session ends at once, but the page is popped on a later turn, so the handler
            // that asked to leave can return before its page is taken away.
            session.end();
            QTimer::singleShot(0, &router, [&router] { router.pop(); });
        };
        host.minimize = [&session, &router] { games::minimizeGamePage(router, session); };
        host.snack = [&router](const QString& text, std::chrono::milliseconds duration) {
            // Deferred like the ludo message, so that it lands on whatever page is on top after
            // leaving.
            QTimer::singleShot(0, &router, [&router, text, duration] {
                games::showGameSnackOver(router.topWidget(), text, duration);
            });
        };
        return new games::WarDrumsGamePage(client, scope.read(core::schedulerProvider),
                                           scope.read(core::roomNoticeCenterProvider), std::move(host));
    });
    // The hand game's page over the session's client; it closes by popping itself.
    scope.read(games::gamePagesProvider).add(QStringLiteral("hand"), [&scope, &router](games::GameClient& client) -> QWidget* {
        // The context holds plain pointers to services owned by the scope; the page must not
        // delete them.
        games::HandPageContext context;
        context.scheduler = &scope.read(core::schedulerProvider);
        context.session = &scope.read(games::gameSessionProvider);
        context.images = &scope.read(core::diskImageCacheProvider);
        context.close = [&router](QWidget* page) {
            // pop() removes the top page, so it is right only when that is this one. If another
            // page lies above, popping would close that page instead; the game page is then just
            // hidden.
            if (router.topPage() == page)
                router.pop();
            else
                page->hide();
        };
        return new games::HandGamePage(client, std::move(context));
    });
    // The game pages by their route names, over the session's client (the plain page without one).
    for (const char* prefix : {"/game/:kind", "/game:portrait/:kind"}) {
        // Both patterns share this factory. "/game/ludo" gives the kind "ludo", so the names
        // passed to add() above are also part of the paths and must change together with them. The
        // client is read when the route is opened, not when it is registered.
        router.addRoute(QString::fromLatin1(prefix), [&scope](const core::RouteMatch& m) {
            games::GameSession& session = scope.read(games::gameSessionProvider);
            return scope.read(games::gamePagesProvider).pageFor(m.params.value(QStringLiteral("kind")), session.client());
        });
    }
    router.addRoute(QStringLiteral("/room/:roomId"), [&settings, &scope, &router](const core::RouteMatch& m) {
        // Made when a room is first opened and then shared by later room pages; being static, it
        // outlives each of them.
        static core::QtScheduler scheduler;
        // "a%2Fb" in the path becomes the id "a/b"; left unescaped, its slash would have split the
        // id into two segments.
        const QString roomId = QUrl::fromPercentEncoding(m.params.value(QStringLiteral("roomId")).toUtf8());
        // Kept as a pointer because the leave factory below copies it and may run long after this
        // function has returned.
        core::backend::AuthClient* auth = &scope.read(core::authServiceProvider).client();
        room::RoomSessionController::Services services{
            scope.read(room::sfu::roomFactoryProvider), scheduler, scope.read(core::nativeHostProvider),
            scope.read(core::pendingLeaveProvider),
            // Each leave call on a client of its own, so a closing page never takes the shared one down.
            [auth] { return std::make_unique<core::ApiClient>(auth, nullptr); }};
        // Avatar lookups use the shared client, unlike the leave calls. The lambda copies the
        // pointer, not the local variable.
        core::ApiClient* api = &scope.read(core::apiClientProvider);
        services.profileAvatar = [api](QString identity) { return cosmetics::CosmeticsApi(*api).profileAvatar(std::move(identity)); };
        // The saved devices are restored and followed on the system's own device list.
        services.devices = &scope.read(room::sfu::mediaDevicesProvider);
        // services is moved away here, so whatever it needs must be set above this line.
        room::RoomScreen::Context context{settings, scope.read(core::apiClientProvider), std::move(services)};
        // From here on the context mostly collects addresses of objects the scope owns; the room
        // page borrows them, so the scope has to outlive it.
        context.preferences = &scope.read(core::preferencesProvider);
        context.connectivity = &scope.read(core::connectivityProvider);
        context.identity = &scope.read(core::deviceIdentityProvider);
        context.notices = &scope.read(core::roomNoticeCenterProvider);
        context.games = &scope.read(games::gameSessionProvider);
        context.gamePages = &scope.read(games::gamePagesProvider);
        context.router = &router;
        context.pictureCache = &scope.read(core::diskImageCacheProvider);
        context.frames = &scope.read(core::royalFramesProvider);
        context.bubbleStyle = &scope.read(core::bubbleStyleProvider);
        context.supportLook = &scope.read(core::supportAppearanceProvider);
        context.royalNameStyle = &scope.read(core::royalNameStyleProvider);
        context.entryFiles = scope.read(cosmetics::entryVideoFilesProvider).source();
        context.entryPlayers = cosmetics::EffectVideoPlayer::factory();
        context.backendUrl = core::backend::BackendClient::options().url;
        context.pushPage = [&router](const QString& name, QWidget* page) { router.pushNamed(name, page); };
        // The app settings over the room, without the home bar; what it returns is not read.
        context.openAppSettings = [&settings, &router, &scope] {
            // The page is built here and pushed ready-made under the route's name, which is how it
            // can differ from the one the "/settings" factory builds.
            router.pushNamed(QStringLiteral("/settings"),
                             new settings::SettingsScreen(settings, router, scope.read(core::homeTabProvider), false));
        };
        context.closePage = [&router] {
            // Later, so a dialog opened by the closing page finds its window.
            QTimer::singleShot(0, &router, [&router] { router.pop(); });
        };
        // The room id comes from the path and the join details from the opener's extra; both are
        // read now, as the match is only borrowed for this call.
        return new room::RoomScreen(std::move(context), roomId, core::RoomJoinInfo::fromExtra(m.extra));
    });
}

}  // namespace kv::app
