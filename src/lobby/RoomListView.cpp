/*
 * Shows rooms through a model and a delegate and turns a left-button release into either a
 * favourite toggle or a request to enter. The star's place is computed by the card painter with
 * the view's own layout direction, so taps match what is drawn.
 */
#include "lobby/RoomListView.h"

#include "lobby/FavoriteRoom.h"
#include "lobby/FavoritesNotifier.h"
#include "lobby/RoomCardDelegate.h"
#include "lobby/RoomCardPainter.h"
#include "lobby/RoomsModel.h"

#include <QMouseEvent>
#include <QPointer>

namespace kv::lobby {

RoomListView::RoomListView(FavoritesNotifier& favorites, bool fromFavourites, QWidget* parent)
    : LobbyListView(parent), m_favorites(favorites), m_model(new RoomsModel(favorites, fromFavourites, this)),
      m_delegate(new RoomCardDelegate(*m_model, this))
{
    setModel(m_model);
    setItemDelegate(m_delegate);
}

void RoomListView::setRooms(std::vector<RoomRecord> rooms) { m_model->setRooms(std::move(rooms)); }

QRect RoomListView::cardRect(int row) const { return visualRect(m_model->index(row)); }

// The row must exist: at() throws std::out_of_range for one that does not.
QRect RoomListView::starRect(int row) const
{
    const QRect r = cardRect(row);
    return RoomCardPainter::starArea(r, m_model->at(row), layoutDirection()).toAlignedRect();
}

void RoomListView::mouseReleaseEvent(QMouseEvent* event)
{
    const int row = event->button() == Qt::LeftButton ? rowAt(event->position().toPoint()) : -1;
    if (row < 0) {
        LobbyListView::mouseReleaseEvent(event);
        return;
    }
    // A copy, because toggling or entering may lead a listener to replace the model's rooms while
    // this one is still in use.
    const RoomRecord room = m_model->at(row);
    const QRectF star = RoomCardPainter::starArea(cardRect(row), room, layoutDirection());
    const QPointF at = event->position();
    const qreal dx = at.x() - star.center().x();
    const qreal dy = at.y() - star.center().y();
    event->accept();
    // A circle, not the 44 px square: 15 px off on both axes hits (450 <= 484), 16 px misses
    // (512).
    if (dx * dx + dy * dy <= 22.0 * 22.0) {
        m_favorites.toggle(FavoriteRoom::of(room));
        return;
    }
    if (room.enterable(m_model->fromFavourites()))
        Q_EMIT enterRequested(room.id, room.name);
}

}  // namespace kv::lobby
