#pragma once

#include <QStyledItemDelegate>

namespace kv::lobby {

class RoomsModel;

// Paints RoomsModel rows as room cards: the still part of each card comes from a cached picture
// (keyed by what it shows and the pixel ratio), only the members figure is drawn each frame.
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
