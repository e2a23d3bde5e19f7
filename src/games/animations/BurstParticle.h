#pragma once

#include <QColor>
#include <QPointF>

namespace kv::games {

// One particle of a celebration burst: where it flies, how it spins, its size and colour.
struct BurstParticle {
    qreal angle = 0;     // rad
    qreal distance = 0;  // px at the end of the flight
    qreal spin = 0;      // rad
    qreal size = 0;      // px, the rectangle is size x 0.6 size
    QColor color;

    // Particle j of count: a fan of 252 degrees around straight up.
    [[nodiscard]] static BurstParticle of(int j, int count);
    // Its centre at progress p, relative to the burst's centre (falling as it goes).
    [[nodiscard]] QPointF offsetAt(qreal p) const;
    [[nodiscard]] qreal rotationAt(qreal p) const { return spin + 6 * p; }
};

}  // namespace kv::games
