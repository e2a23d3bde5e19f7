#pragma once

#include <QRectF>

class QPainter;

namespace kv::admin {

// The hue slider's track: a rectangle with fully rounded ends, filled left to right through
// red, yellow, green, cyan, blue, magenta and red again.
struct HueTrackShape {
    static void paint(QPainter& painter, const QRectF& track);
};

}  // namespace kv::admin
