#pragma once

#include "room/screen/ParticipantTile.h"
#include "room/screen/RoleColors.h"

#include <QAbstractListModel>
#include <QList>

#include <functional>

namespace kv::room {

class RoomSessionController;

// Everyone the client sees in the room, me first in the data, sorted for the panel.
class ParticipantsModel final : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { TileRole = Qt::UserRole + 1 };

    explicit ParticipantsModel(QObject* parent = nullptr);

    // Rebuilds from the session; rows that did not change are not announced.
    void rebuild(const RoomSessionController& session, const RoleColors& colors,
                 const std::function<bool(const QString&)>& isBroadcasting = {});
    [[nodiscard]] const QList<ParticipantTile>& tiles() const { return m_tiles; }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

    // The visible participants' tiles of a session in the session's order (me first, hidden left out).
    [[nodiscard]] static QList<ParticipantTile> visibleTiles(const RoomSessionController& session,
                                                             const RoleColors& colors,
                                                             const std::function<bool(const QString&)>& isBroadcasting);
    // A stable value in [0, 1) per identity, so royal rows shimmer out of step.
    [[nodiscard]] static double shimmerPhaseOf(const QString& identity);

private:
    QList<ParticipantTile> m_tiles;
};

}  // namespace kv::room
