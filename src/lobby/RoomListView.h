#pragma once

#include "lobby/LobbyListView.h"
#include "lobby/RoomRecord.h"

#include <vector>

namespace kv::lobby {

class FavoritesNotifier;
class RoomCardDelegate;
class RoomsModel;

// A list of room cards. A tap on the star toggles the favourite (on every card, locked or
// not); a tap elsewhere on an enterable card asks to enter the room.
class RoomListView final : public LobbyListView {
    Q_OBJECT
public:
    RoomListView(FavoritesNotifier& favorites, bool fromFavourites, QWidget* parent = nullptr);

    void setRooms(std::vector<RoomRecord> rooms);
    [[nodiscard]] RoomsModel& rooms() const { return *m_model; }
    // Where the star of a row is, in viewport coordinates (for tests and accessibility).
    [[nodiscard]] QRect starRect(int row) const;
    [[nodiscard]] QRect cardRect(int row) const;

Q_SIGNALS:
    void enterRequested(const QString& roomId, const QString& roomName);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    FavoritesNotifier& m_favorites;
    RoomsModel* m_model;
    RoomCardDelegate* m_delegate;
};

}  // namespace kv::lobby
