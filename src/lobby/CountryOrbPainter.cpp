/*
 * Draws a gem of flat polygons over a radial glow, with every length scaled from the box's shorter
 * side so that the shape keeps its proportions. The glow uses the box's coordinates; the facets,
 * edges and sparkle use a tilted system centred on the gem.
 */
#include "lobby/CountryOrbPainter.h"

#include "lobby/LobbyStyle.h"
#include "core/ui/DecorativePainters.h"
#include "core/ui/Sparkle.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>

namespace kv::lobby {

void CountryOrbPainter::paint(QPainter& p, QSizeF size) const
{
    using namespace LobbyStyle;
    // For a box of 100 by 60, a is 60 and s is 30; the glow's radius of 31.2 reaches slightly past
    // the shorter side.
    const qreal a = std::min(size.width(), size.height());
    const qreal s = a / 2;
    const QPointF centre(size.width() / 2, size.height() / 2);
    QRadialGradient glow(centre, 0.52 * a);
    glow.setColorAt(0, alpha(m_colour, 0.55));
    glow.setColorAt(1, alpha(m_colour, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(centre, 0.52 * a, 0.52 * a);

    p.save();
    p.translate(centre);
    // Converts -0.3 radians to the degrees rotate expects, about -17.2, a counter-clockwise tilt.
    p.rotate(-0.3 * 180 / 3.14159265358979);
    // Offsets from the centre, with y growing downward: p1 and p2 form the top edge, p4 to p3 the
    // widest line, split by p5 and p6, and p7 the bottom tip.
    const QPointF p1(-0.46 * s, -0.22 * s), p2(0.46 * s, -0.22 * s), p3(0.72 * s, 0.04 * s), p4(-0.72 * s, 0.04 * s),
        p5(-0.24 * s, 0.04 * s), p6(0.24 * s, 0.04 * s), p7(0, 0.72 * s);
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    p.fillPath(core::polygonPath({p1, p2, p3, p4}), mix(m_colour, white, 0.30));
    p.fillPath(core::polygonPath({p4, p5, p7}), mix(m_colour, black, 0.48));
    p.fillPath(core::polygonPath({p5, p6, p7}), mix(m_colour, white, 0.65));
    p.fillPath(core::polygonPath({p6, p3, p7}), mix(m_colour, black, 0.28));
    p.setPen(QPen(alpha(white, 0.35), 0.015 * a));
    p.drawLine(p4, p3);
    p.setPen(QPen(alpha(white, 0.22), 0.02 * a));
    p.setBrush(Qt::NoBrush);
    // The outer outline leaves out p5 and p6, which lie inside the widest line.
    p.drawPath(core::polygonPath({p1, p2, p3, p7, p4}));
    core::paintSparkle(p, QPointF(-0.2 * s, -0.34 * s), 0.1 * a);
    p.restore();
}

}  // namespace kv::lobby
