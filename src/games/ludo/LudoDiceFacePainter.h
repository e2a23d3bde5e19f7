#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace kv::games {

// The pips of one dice face (1..6; any other value draws none), red for a six.
class LudoDiceFacePainter final {
public:
    static void paint(QPainter& painter, const QRectF& face, int value);
    // The pip centres as fractions of the face.
    [[nodiscard]] static QList<QPointF> pips(int value);
};

}  // namespace kv::games
