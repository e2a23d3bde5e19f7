/*
 * Holds the rooms of a list and answers the view's questions by role. Star and lock are not stored
 * but worked out at each read, the star from the notifier and the lock from the record, so the
 * notifier must outlive the model.
 */
#include "lobby/RoomsModel.h"

#include "lobby/FavoritesNotifier.h"

namespace kv::lobby {

RoomsModel::RoomsModel(const FavoritesNotifier& favorites, bool fromFavourites, QObject* parent)
    : QAbstractListModel(parent), m_favorites(favorites), m_fromFavourites(fromFavourites)
{
    // The stars follow the favourites at every change.
    connect(&favorites, &FavoritesNotifier::changed, this, [this] {
        // With no rooms the last row would be -1 and the range invalid.
        if (!m_rooms.empty())
            Q_EMIT dataChanged(index(0), index(rowCount() - 1), {StarredRole});
    });
}

void RoomsModel::setRooms(std::vector<RoomRecord> rooms)
{
    beginResetModel();
    m_rooms = std::move(rooms);
    endResetModel();
}

void RoomsModel::setCount(const QString& roomId, int count)
{
    for (std::size_t i = 0; i < m_rooms.size(); ++i) {
        // An unchanged count emits nothing and so causes no repaint. The loop goes on after a
        // match, so a room listed twice is updated in both rows.
        if (m_rooms[i].id == roomId && m_rooms[i].activeCount != count) {
            m_rooms[i].activeCount = count;
            Q_EMIT dataChanged(index(int(i)), index(int(i)), {CountRole});
        }
    }
}

bool RoomsModel::starred(int row) const { return m_favorites.contains(at(row).id); }

// A flat list: rows have no children, so a valid parent gives 0.
int RoomsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rooms.size()); }

QVariant RoomsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const RoomRecord& r = at(index.row());
    switch (role) {
    case Qt::DisplayRole: return r.title();
    case IdRole: return r.id;
    case NameRole: return r.name;
    case TypeRole: return r.roomType;
    case LockedRole: return !r.enterable(m_fromFavourites);
    case CountRole: return r.activeCount;
    case StarredRole: return m_favorites.contains(r.id);
    default: return {};
    }
}

}  // namespace kv::lobby
