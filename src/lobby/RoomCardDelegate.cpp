#include "lobby/RoomCardDelegate.h"

#include "lobby/LobbyStyle.h"
#include "lobby/RoomCardPainter.h"
#include "lobby/RoomsModel.h"

#include <QPainter>

namespace kv::lobby {

RoomCardDelegate::RoomCardDelegate(const RoomsModel& model, QObject* parent) : QStyledItemDelegate(parent), m_model(model)
{
}

void RoomCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    RoomCardPainter::Look look;
    look.fromFavourites = m_model.fromFavourites();
    look.starred = m_model.starred(index.row());
    look.pressed = option.state.testFlag(QStyle::State_MouseOver);
    RoomCardPainter::paint(*painter, option.rect, m_model.at(index.row()), look, option.direction, option.font);
}

QSize RoomCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width() > 0 ? option.rect.width() : 360, LobbyStyle::kRowHeight};
}

}  // namespace kv::lobby
