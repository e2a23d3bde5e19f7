/*
 * Builds the vertical three-stop gold gradient for one rectangle.
 */
#include "room/screen/GoldGradient.h"

namespace kv::room {

QLinearGradient goldGradientShader(const QRectF& bounds)
{
    // The end points are the rectangle's own coordinates, so a shape painted elsewhere needs its
    // own gradient.
    QLinearGradient g(bounds.topLeft(), bounds.bottomLeft());
    g.setColorAt(0, QColor(0xF7, 0xDE, 0x8B));
    g.setColorAt(0.5, QColor(0xE3, 0xA0, 0x11));
    g.setColorAt(1, QColor(0xB5, 0x7A, 0x0A));
    g.setSpread(QGradient::PadSpread);
    return g;
}

}  // namespace kv::room
