/*
 * Paints a revealed weapon over a dark veil, with size, shake, smoke and fade all computed from
 * the overlay's progress. The picture is fetched once at construction, and the weapon's emoji
 * stands in when there is none.
 */
#include "games/war_drums/WeaponStrike.h"

#include "games/war_drums/WarDrumsCentreView.h"
#include "games/war_drums/WarDrumsWeapons.h"

#include <QPainter>
#include <QtMath>

namespace kv::games {

WeaponStrike::WeaponStrike(const QString& weaponId, QWidget* parent)
    : WarDrumsOverlay(kDuration, parent), m_weaponId(weaponId), m_picture(WarDrumsCentreView::weaponPicture(weaponId))
{
    setObjectName(QStringLiteral("weaponStrike"));
}

// The pieces meet at their borders, so the size never jumps: 1.15 at 0.42, 0.34 from 0.72 on.
// Halfway between, at 0.57, it is 1.15 - 0.81 * 0.5 = 0.745.
qreal WeaponStrike::scaleAt(qreal t)
{
    if (t <= 0.42)
        return 1.15 * std::sin(t / 0.42 * M_PI / 2);
    if (t <= 0.72)
        return 1.15 + (0.34 - 1.15) * (t - 0.42) / 0.30;
    return 0.34;
}

void WeaponStrike::paintAt(QPainter& p, qreal t)
{
    const qreal fade = t > 0.92 ? std::max<qreal>(0, 1 - (t - 0.92) / 0.08) : 1;
    p.setOpacity(fade);
    p.fillRect(rect(), QColor(0, 0, 0, 140));
    const qreal side = std::min(width(), height()) * scaleAt(t);
    // At the very start the scale is 0; the veil is already painted, but there is nothing to draw
    // on it yet.
    if (side <= 1)
        return;
    QPointF c = QRectF(rect()).center();
    if (t > 0.72) {
        // Rescales the last 28 % to 0..1. The shake reaches 6 px sideways and 3 px up or down and
        // dies out as s nears 1.
        const qreal s = (t - 0.72) / 0.28;
        c += QPointF(std::sin(s * 40) * 6 * (1 - s), std::cos(s * 33) * 3 * (1 - s));
        // Puffs are drawn before the weapon and so lie behind it. They stand evenly on a circle
        // that widens from 0.5 to 1.4 sides, in three alternating sizes.
        for (int i = 0; i < kPuffs; ++i) {
            const qreal a = i * 2 * M_PI / kPuffs;
            const qreal r = side * (0.5 + 0.9 * s);
            const qreal puff = side * (0.18 + 0.06 * (i % 3)) * (0.6 + s);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(200, 200, 210, int(120 * (1 - s))));
            p.drawEllipse(c + QPointF(std::cos(a) * r, std::sin(a) * r), puff, puff);
        }
    }
    const QRectF box(c.x() - side / 2, c.y() - side / 2, side, side);
    if (!m_picture.isNull()) {
        p.drawPixmap(box, m_picture, QRectF(m_picture.rect()));
        return;
    }
    QFont f = p.font();
    f.setPixelSize(std::max(1, int(side * 0.7)));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(box, Qt::AlignCenter, weaponEmoji(m_weaponId));
}

}  // namespace kv::games
