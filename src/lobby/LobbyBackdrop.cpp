#include "lobby/LobbyBackdrop.h"

#include "lobby/LobbyStyle.h"

#include <QPainter>
#include <QRadialGradient>

namespace kv::lobby {

namespace {
// A glow centred at an alignment (-1..1 per axis) with a radius relative to the shorter side.
void glow(QPainter& p, const QRectF& r, qreal ax, qreal ay, qreal radius, const QColor& c)
{
    const QPointF centre(r.center().x() + ax * r.width() / 2, r.center().y() + ay * r.height() / 2);
    const qreal rad = radius * std::min(r.width(), r.height());
    QRadialGradient g(centre, rad);
    g.setColorAt(0, c);
    QColor end = c;
    end.setAlpha(0);
    g.setColorAt(1, end);
    p.fillRect(r, g);
}
}  // namespace

void LobbyBackdrop::paint(QPainter& p, const QRectF& area, bool dark)
{
    p.fillRect(area, dark ? LobbyStyle::kDarkPage : QColor(Qt::white));
    if (!dark)
        return;
    glow(p, area, 0.9, -1.1, 1.3, LobbyStyle::alpha(QColor(0x48, 0x00, 0xE8), 0.22));
    glow(p, area, -1.0, 1.2, 1.2, LobbyStyle::alpha(QColor(0xA8, 0x55, 0xF7), 0.10));
}

}  // namespace kv::lobby
