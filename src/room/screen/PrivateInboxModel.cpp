/*
 * Feeds the inbox list with one stored tile per private thread of the session. A refresh builds a
 * whole new tile list first, then swaps it in under a model reset if it differs from the stored
 * one. Reads through data() use just the stored tiles, so what the view shows stays fixed until
 * the next refresh or clear.
 */
#include "room/screen/PrivateInboxModel.h"

#include "room/RoomSessionController.h"
#include "room/screen/RoleColors.h"

namespace kv::room {

PrivateInboxModel::PrivateInboxModel(QObject* parent) : QAbstractListModel(parent) {}

void PrivateInboxModel::refresh(const RoomSessionController& s, const RoleColors& colors, const QString& noneYet,
                                const QString& userLeft)
{
    QList<Tile> tiles;
    for (const QString& peer : s.privateThreads().peers()) {
        Tile t;
        t.peer = peer;
        t.name = s.privatePeerName(peer);
        t.nameColor = colors.colorOf(s.colorKeyOf(peer));
        t.present = s.isPeerInRoom(peer);
        t.unread = s.hasUnreadThread(peer);
        const QList<core::ChatMessage> thread = s.privateThreadOf(peer);
        // An empty thread has no last message to quote. A peer who left after writing "bye" reads
        // as userLeft, then " · bye"; a present peer with no messages gets noneYet.
        const QString preview = thread.isEmpty() ? QString() : core::replyPreviewText(thread.last());
        if (!t.present)
            t.preview = preview.isEmpty() ? userLeft : userLeft + QStringLiteral(" · ") + preview;
        else
            t.preview = preview.isEmpty() ? noneYet : preview;
        tiles.append(std::move(t));
    }
    // A reset makes the view drop its state and lay out again, so equal tiles leave it alone.
    if (tiles == m_tiles)
        return;
    beginResetModel();
    m_tiles = std::move(tiles);
    endResetModel();
}

void PrivateInboxModel::clear()
{
    if (m_tiles.isEmpty())
        return;
    beginResetModel();
    m_tiles.clear();
    endResetModel();
}

int PrivateInboxModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_tiles.size()); }

QVariant PrivateInboxModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_tiles.size())
        return {};
    const Tile& t = m_tiles.at(index.row());
    if (role == Qt::DisplayRole)
        return t.name + QStringLiteral(" | ") + t.preview;
    if (role == tileRole)
        return QVariant::fromValue(t);
    return {};
}

}  // namespace kv::room
