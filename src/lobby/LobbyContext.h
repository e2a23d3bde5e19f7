#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace kv::core {
class AppSettingsNotifier;
class HomeTab;
class Router;
class Scope;
}  // namespace kv::core

namespace kv::lobby {

class CountriesStore;
class FavoritesNotifier;
class LobbyApi;
class PictureSource;

// What the lobby's screens use, handed in by the routes (tests build their own).
struct LobbyContext {
    core::AppSettingsNotifier& settings;
    core::Router* router;
    core::HomeTab& homeTab;
    LobbyApi& api;
    PictureSource& pictures;
    FavoritesNotifier& favorites;
    CountriesStore& countries;
    // Opens the room entry sheet over the page.
    std::function<void(QWidget* page, const QString& roomId, const QString& roomName)> openRoomEntry;
    // Opens the rating dialog of a kind ("app" or "support"); calls done when it closed.
    std::function<void(QWidget* page, const QString& kind, std::function<void()> done)> openRating;
    // Shows a short information notice over the page.
    std::function<void(QWidget* page, const QString& message)> showInfo;

    // The scope's services, with the entry, rating and notice hooks this build has.
    [[nodiscard]] static LobbyContext fromScope(core::Scope& scope, core::Router* router);
};

}  // namespace kv::lobby
