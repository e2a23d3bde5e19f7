#pragma once

#include "core/async/Scope.h"
#include "lobby/FavoriteRoom.h"

#include <QObject>
#include <QStringList>

#include <vector>

namespace kv::core {
class Preferences;
}

namespace kv::lobby {

// The favourite rooms, kept on this machine under "favorite_rooms" as a JSON array of
// {"id", "name", "type"} in the order they were added. Read once, when first used.
class FavoritesNotifier final : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kKey = "favorite_rooms";

    explicit FavoritesNotifier(core::Preferences& prefs, QObject* parent = nullptr);

    [[nodiscard]] const std::vector<FavoriteRoom>& list() const { return m_list; }
    [[nodiscard]] QStringList ids() const;
    [[nodiscard]] bool contains(const QString& roomId) const;
    // Adds the room at the end, or removes every entry with its id; then writes the list.
    void toggle(const FavoriteRoom& entry);

    // Reads the stored list again; elements that are not usable favourites are skipped
    // (one log line each), the rest is kept.
    void load();

Q_SIGNALS:
    void changed();

private:
    void persist();

    core::Preferences& m_prefs;
    std::vector<FavoriteRoom> m_list;
};

extern const core::Provider<FavoritesNotifier> favoritesProvider;

}  // namespace kv::lobby
