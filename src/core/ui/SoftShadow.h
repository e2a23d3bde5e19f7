#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QString>

class QFont;

class QImage;
class QPainter;

namespace kv::core {

// Soft shadows drawn in code: the shape is painted into a scratch image, blurred there with
// three box passes (close to a Gaussian of the given sigma), then composed. Shapes whose
// padded box is under one pixel or over 4096 on a side draw nothing.
void blurredFill(QPainter& p, const QPainterPath& path, const QColor& colour, qreal sigma);
// The soft shadow of a line of text whose baseline starts at origin. Shadows are kept by text,
// font, colour and scale (a few hundred), since names repaint every frame while they shimmer.
void blurredText(QPainter& p, QPointF origin, const QFont& font, const QString& text, const QColor& colour,
                 qreal sigma);
// Blurs a premultiplied ARGB image in place; a radius below 1 leaves it as it is.
void boxBlur(QImage& img, int radius);
// The sigma that matches a shadow's blur radius as the looks give it.
[[nodiscard]] constexpr qreal sigmaOfBlur(qreal blur) { return blur > 0 ? blur * 0.57735 + 0.5 : 0; }

}  // namespace kv::core
