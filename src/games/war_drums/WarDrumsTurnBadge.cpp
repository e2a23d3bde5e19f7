/*
 * Paints the turn announcement as a pure function of the overlay's progress; timing and deletion
 * come from WarDrumsOverlay.
 */
#include "games/war_drums/WarDrumsTurnBadge.h"

#include "games/war_drums/WarDrumsTexts.h"

#include <QPainter>
#include <QPainterPath>

namespace kv::games {

WarDrumsTurnBadge::WarDrumsTurnBadge(const QString& team, const QString& name, QWidget* parent)
    : WarDrumsOverlay(kDuration, parent), m_team(team), m_name(name)
{
    setObjectName(QStringLiteral("turnBadge"));
}

void WarDrumsTurnBadge::paintAt(QPainter& p, qreal t)
{
    qreal rise = 1;
    qreal alpha = 1;
    // Opacity and rise share one ramp: at t = 0.11 both are 0.5, so the box is half visible and 15
    // px below its resting place. On the way out only the opacity falls: t = 0.86 gives 1 - 0.14 /
    // 0.28 = 0.5.
    if (t < 0.22)
        alpha = rise = t / 0.22;
    else if (t > 0.72)
        alpha = std::max<qreal>(0, 1 - (t - 0.72) / 0.28);
    p.setOpacity(alpha);
    const QColor colour = m_team == QLatin1String("red") ? QColor(0xE5, 0x39, 0x35) : QColor(0x1E, 0x88, 0xE5);
    const QRectF box(width() / 2.0 - 120, height() / 2.0 - 50 + 30 * (1 - rise), 240, 100);
    QPainterPath path;
    path.addRoundedRect(box, 18, 18);
    p.fillPath(path, QColor(0, 0, 0, 190));
    p.setPen(QPen(colour, 2.2));
    p.drawPath(path);
    QFont f = p.font();
    f.setPixelSize(20);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    // The two texts split the 100 px box: this one takes 10 to 50 px from the top, the name 50 to
    // 90.
    p.drawText(box.adjusted(0, 10, 0, -50), Qt::AlignCenter, QString::fromUtf8(wd_texts::badgeTurn));
    p.setPen(colour);
    p.drawText(box.adjusted(8, 50, -8, -10), Qt::AlignCenter, m_name);
}

}  // namespace kv::games
