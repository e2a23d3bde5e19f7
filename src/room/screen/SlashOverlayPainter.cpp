/*
 * Hands the painter and the square straight to paintSlashOverlay, keeping no state.
 */
#include "room/screen/SlashOverlayPainter.h"

#include "room/screen/RoomIcons.h"

#include <QRectF>

namespace kv::room {

void SlashOverlayPainter::paint(QPainter& p, const QRectF& square) const { paintSlashOverlay(p, square); }

}  // namespace kv::room
