#include "admin/HueTrackShape.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace kv::admin {

void HueTrackShape::paint(QPainter& painter, const QRectF& track)
{
    QLinearGradient g(track.topLeft(), track.topRight());
    const QColor stops[] = {Qt::red, Qt::yellow, Qt::green, Qt::cyan, Qt::blue, Qt::magenta, Qt::red};
    for (int i = 0; i < 7; ++i)
        g.setColorAt(i / 6.0, stops[i]);
    const qreal radius = track.height() / 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(g);
    painter.drawRoundedRect(track, radius, radius);
    painter.restore();
}

}  // namespace kv::admin
