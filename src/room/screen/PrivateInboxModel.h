#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QList>
#include <QString>

#include <optional>

namespace kv::room {

class RoleColors;
class RoomSessionController;

// The room's private threads as inbox tiles, in the order the threads were created.
class PrivateInboxModel final : public QAbstractListModel {
    Q_OBJECT
public:
    struct Tile {
        QString peer;
        QString name;
        QString preview;
        std::optional<QColor> nameColor;
        bool present = false;
        bool unread = false;
        friend bool operator==(const Tile&, const Tile&) = default;
    };
    enum Role { tileRole = Qt::UserRole + 1 };

    explicit PrivateInboxModel(QObject* parent = nullptr);

    // Reads the tiles again; resets only when one changed.
    void refresh(const RoomSessionController& session, const RoleColors& colors, const QString& noneYet,
                 const QString& userLeft);

    void clear();

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] const Tile& at(int row) const { return m_tiles.at(row); }
    [[nodiscard]] const QList<Tile>& tiles() const { return m_tiles; }

private:
    QList<Tile> m_tiles;
};

}  // namespace kv::room

Q_DECLARE_METATYPE(kv::room::PrivateInboxModel::Tile)
