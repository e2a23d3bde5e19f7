/*
 * Derives a particle from its index and the count alone, with no random numbers, so a burst
 * repeats exactly.
 */
#include "games/animations/BurstParticle.h"

#include "games/GamePalette.h"

#include <cmath>
#include <numbers>

namespace kv::games {

BurstParticle BurstParticle::of(int j, int count)
{
    const qreal pi = std::numbers::pi;
    BurstParticle b;
    // Up is -pi/2; j = 0 of 10 gives -0.7 pi - pi/2.
    b.angle = count > 0 ? (qreal(j) / count - 0.5) * 1.4 * pi - pi / 2 : -pi / 2;
    b.distance = (j % 5) * 16 + 60;
    b.spin = (j % 7) * 0.5;
    b.size = (j % 3) * 2 + 5;
    b.color = QColor::fromRgba(palette::burst[j % 6]);
    return b;
}

QPointF BurstParticle::offsetAt(qreal p) const
{
    return QPointF(std::cos(angle), std::sin(angle)) * distance * p + QPointF(0, 90 * p * p);
}

}  // namespace kv::games
