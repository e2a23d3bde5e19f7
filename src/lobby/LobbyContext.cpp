#include "lobby/LobbyContext.h"

#include "core/AppSettingsNotifier.h"
#include "core/HomeTabs.h"
#include "core/MessageDialog.h"
#include "core/SettingsProviders.h"
#include "lobby/CountriesStore.h"
#include "lobby/FavoritesNotifier.h"
#include "lobby/LobbyApi.h"
#include "lobby/LobbyJson.h"
#include "lobby/PictureSource.h"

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
    // The entry sheet and the rating dialog come with their own screens; until then a tap
    // is logged and the rating rows only refresh their figures.
    c.openRoomEntry = [](QWidget*, const QString& roomId, const QString&) {
        qCInfo(lcLobby) << "room entry asked for room" << roomId;
    };
    c.openRating = [](QWidget*, const QString&, std::function<void()> done) { done(); };
    c.showInfo = [&settings = c.settings](QWidget* page, const QString& message) {
        core::showMessageDialog(page, message, settings.language(), {}, false);
    };
    return c;
}

}  // namespace kv::lobby
