#pragma once

#include <QStyledItemDelegate>

namespace kv::lobby {

class RoomsModel;

// Paints RoomsModel rows as room cards.
class RoomCardDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit RoomCardDelegate(const RoomsModel& model, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const RoomsModel& m_model;
};

}  // namespace kv::lobby
