#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

class QPainter;

namespace kv::room {

// One of our icons (":/icons/<name>.svg") in a colour at a side in logical pixels.
[[nodiscard]] QPixmap roomIcon(const QString& name, const QColor& color, int side);
// A shipped picture ("assets/strip_icons/x.webp") contained in a side; null when it cannot be read.
[[nodiscard]] QPixmap stripPicture(const QString& assetPath, int side);
// The picture's opaque parts in one colour.
[[nodiscard]] QPixmap tinted(const QPixmap& picture, const QColor& color);
// The red slash over a square: white under-stroke, then red, corner to corner.
void paintSlashOverlay(QPainter& p, const QRectF& square);

}  // namespace kv::room
