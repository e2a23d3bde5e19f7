/*
 * Draws a burst of coloured dots whose positions follow from t alone, with no state kept between
 * frames.
 */
#include "games/war_drums/HitBurst.h"

#include "games/GamePalette.h"

#include <QPainter>
#include <QtMath>

namespace kv::games {

HitBurst::HitBurst(QPoint at, QWidget* parent) : WarDrumsOverlay(kDuration, parent), m_at(at)
{
    setObjectName(QStringLiteral("hitBurst"));
}

void HitBurst::paintAt(QPainter& p, qreal t)
{
    // Opaque up to 0.6, then a linear fade: t = 0.8 gives 0.5.
    p.setOpacity(t < 0.6 ? 1 : std::max<qreal>(0, 1 - (t - 0.6) / 0.4));
    p.setPen(Qt::NoPen);
    for (int j = 0; j < kParticles; ++j) {
        const qreal a = (qreal(j) / kParticles) * 2 * M_PI;
        const qreal dist = (j % 4) * 12 + 40;
        // For j = 0 at t = 1: 40 px right and 120 px down.
        const QPointF pos = QPointF(m_at) + QPointF(std::cos(a), std::sin(a)) * dist * t + QPointF(0, 120 * t * t);
        const qreal r = (j % 3) + 3;
        p.setBrush(QColor::fromRgba(palette::burst[j % 6]));
        p.drawEllipse(pos, r, r);
    }
}

}  // namespace kv::games
