/*
 * Gathers the services the lobby's screens need from the scope and wraps three dialogs in hooks,
 * so a screen can open them without knowing their classes. The context holds references and its
 * hooks capture more of them, so the scope and its services must outlive the context and its
 * copies.
 */
#include "lobby/LobbyContext.h"

#include "core/api/ApiClient.h"
#include "core/settings/AppSettingsNotifier.h"
#include "core/nav/HomeTabs.h"
#include "core/ui/MessageDialog.h"
#include "core/api/ServiceProviders.h"
#include "core/settings/SettingsProviders.h"
#include "lobby/CountriesStore.h"
#include "lobby/FavoritesNotifier.h"
#include "lobby/LobbyApi.h"
#include "lobby/LobbyJson.h"
#include "lobby/PictureSource.h"
#include "lobby/RatingDialog.h"
#include "lobby/entry/RoomEntryDialog.h"

namespace kv::lobby {

LobbyContext LobbyContext::fromScope(core::Scope& scope, core::Router* router)
{
    LobbyContext c{scope.read(core::appSettingsProvider),
                   router,
                   scope.read(core::homeTabProvider),
                   scope.read(lobbyApiProvider),
                   scope.read(pictureSourceProvider),
                   scope.read(favoritesProvider),
                   scope.read(countriesProvider),
                   {},
                   {},
                   {}};
    c.openRoomEntry = [&scope, router](QWidget*, const QString& roomId, const QString& roomName) {
        RoomEntryDialog::open(RoomEntryDeps::fromScope(scope, router), roomId, roomName);
    };
    // The capture binds to the notifier that c.settings refers to, not to the local c, so the hook
    // stays valid after c is returned.
    c.openRating = [&api = scope.read(core::apiClientProvider), &settings = c.settings](
                       QWidget* page, const QString& kind, std::function<void()> done) {
        RatingDialog* dialog = showRatingDialog(page, api, kind, settings.language());
        if (!dialog) {
            done();
            return;
        }
        // Completion is tied to the dialog's destruction, not to its hiding. With the early call
        // above for a missing dialog, done runs on both paths.
        QObject::connect(dialog, &QObject::destroyed, [done = std::move(done)] { done(); });
    };
    c.showInfo = [&settings = c.settings](QWidget* page, const QString& message) {
        core::showMessageDialog(page, message, settings.language(), {}, false);
    };
    return c;
}

}  // namespace kv::lobby
