#pragma once

#include "lobby/RoomRecord.h"

#include <QAbstractListModel>

#include <vector>

namespace kv::lobby {

class FavoritesNotifier;

// The rooms of one list (a country, the search, the favourites) for a RoomListView.
class RoomsModel final : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { IdRole = Qt::UserRole + 1, NameRole, TypeRole, LockedRole, CountRole, StarredRole };

    RoomsModel(const FavoritesNotifier& favorites, bool fromFavourites, QObject* parent = nullptr);

    void setRooms(std::vector<RoomRecord> rooms);
    // Changes one room's members figure in place (no rebuild of the list).
    void setCount(const QString& roomId, int count);
    [[nodiscard]] const RoomRecord& at(int row) const { return m_rooms.at(std::size_t(row)); }
    [[nodiscard]] bool fromFavourites() const { return m_fromFavourites; }
    [[nodiscard]] bool starred(int row) const;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

private:
    const FavoritesNotifier& m_favorites;
    bool m_fromFavourites;
    std::vector<RoomRecord> m_rooms;
};

}  // namespace kv::lobby
