/*
 * Holds the pip layout of each face as fractions of its width and height and scales it to the
 * rectangle asked for. Because pips() is separate from the drawing, LudoDice can reuse the five
 * for its plain dice.
 */
#include "games/ludo/LudoDiceFacePainter.h"

#include <QList>
#include <QPainter>

namespace kv::games {

QList<QPointF> LudoDiceFacePainter::pips(int value)
{
    switch (value) {
    case 1: return {{0.5, 0.5}};
    case 2: return {{0.28, 0.28}, {0.72, 0.72}};
    case 3: return {{0.26, 0.26}, {0.5, 0.5}, {0.74, 0.74}};
    case 4: return {{0.28, 0.28}, {0.72, 0.28}, {0.28, 0.72}, {0.72, 0.72}};
    case 5: return {{0.27, 0.27}, {0.73, 0.27}, {0.5, 0.5}, {0.27, 0.73}, {0.73, 0.73}};
    case 6: return {{0.29, 0.24}, {0.71, 0.24}, {0.29, 0.5}, {0.71, 0.5}, {0.29, 0.76}, {0.71, 0.76}};
    default: return {};
    }
}

void LudoDiceFacePainter::paint(QPainter& p, const QRectF& face, int value)
{
    const QList<QPointF> points = pips(value);
    if (points.isEmpty())
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(value == 6 ? 0xFFC62828 : 0xFF1A1130));
    // Taken from the width alone, so pips stay round on a face that is not square; a face of 40
    // gives a radius of 3.8.
    const double r = 0.095 * face.width();
    for (const QPointF& f : points)
        p.drawEllipse(QPointF(face.left() + f.x() * face.width(), face.top() + f.y() * face.height()), r, r);
    p.restore();
}

}  // namespace kv::games
