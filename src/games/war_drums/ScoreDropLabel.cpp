/*
 * Paints a damage figure that drifts down and fades while strips fly out around it. A frame
 * depends only on t and the two constructor values, so frames can be painted in any order.
 */
#include "games/war_drums/ScoreDropLabel.h"

#include "games/GamePalette.h"

#include <QPainter>
#include <QtMath>

namespace kv::games {

ScoreDropLabel::ScoreDropLabel(int damage, QPoint at, QWidget* parent)
    : WarDrumsOverlay(kDuration, parent), m_damage(damage), m_at(at)
{
    setObjectName(QStringLiteral("scoreDrop"));
}

QString ScoreDropLabel::text() const { return QStringLiteral("−") + QString::number(m_damage); }

void ScoreDropLabel::paintAt(QPainter& p, qreal t)
{
    // Opaque for the first three quarters, then fading: t = 0.875 gives 0.5.
    const qreal alpha = t < 0.75 ? 1 : std::max<qreal>(0, 1 - (t - 0.75) / 0.25);
    p.setOpacity(alpha);
    const QPointF c = QPointF(m_at) + QPointF(0, 20 + 30 * t);
    for (int i = 0; i < kStrips; ++i) {
        // Up is -90 degrees; the strips fan from about -178 (i = 0) to -18 (i = 10).
        const qreal a = -M_PI / 2 + (i - kStrips / 2.0) * 0.28;
        const qreal r = 20 + 70 * t;
        p.save();
        p.translate(c + QPointF(std::cos(a) * r, std::sin(a) * r + 60 * t * t));
        p.rotate(i * 37 + 400 * t);
        p.fillRect(QRectF(-5, -1.5, 10, 3), QColor::fromRgba(palette::burst[i % 6]));
        p.restore();
    }
    QFont f = p.font();
    f.setPixelSize(26);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(c.x() - 60, c.y() - 34, 120, 30), Qt::AlignCenter, QStringLiteral("💥"));
    f.setPixelSize(24);
    f.setWeight(QFont::Black);
    // The painter holds its own copy of the font, so a changed size needs another setFont().
    p.setFont(f);
    p.setPen(QColor::fromRgba(palette::red));
    p.drawText(QRectF(c.x() - 60, c.y() - 4, 120, 30), Qt::AlignCenter, text());
}

}  // namespace kv::games
