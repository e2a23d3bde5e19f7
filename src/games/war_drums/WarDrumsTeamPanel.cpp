/*
 * Draws a team's header panel from the last team passed to setTeam. A drop in score starts the
 * shake animation, whose ticks only request repaints; paintEvent derives the offset and the red
 * tint from the animation's current value.
 */
#include "games/war_drums/WarDrumsTeamPanel.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace kv::games {

WarDrumsTeamPanel::WarDrumsTeamPanel(const QString& key, QWidget* parent) : QWidget(parent), m_key(key)
{
    setObjectName(key + QStringLiteral("Panel"));
    m_team.key = key;
    m_team.name = key;
    m_shake.setDuration(kShakeMs);
    m_shake.setStartValue(0.0);
    m_shake.setEndValue(1.0);
    connect(&m_shake, &QVariantAnimation::valueChanged, this, [this] { update(); });
    // By now the animation is no longer running, so this last repaint draws the panel at rest.
    connect(&m_shake, &QVariantAnimation::finished, this, [this] { update(); });
}

void WarDrumsTeamPanel::setTeam(const WarDrumsTeam& team, bool inTurn)
{
    // The first team sets the baseline and cannot shake. Later 10 to 7 shakes, 7 to 9 does not.
    // Stopping first makes a second drop restart the shake from 0.
    if (m_known && team.score < m_team.score) {
        m_shake.stop();
        m_shake.start();
    }
    m_known = true;
    m_team = team;
    m_inTurn = inTurn;
    update();
}

QString WarDrumsTeamPanel::text() const
{
    QString marks;
    if (m_team.hasMask)
        marks += QStringLiteral("😷 ");
    if (m_team.skipNextTurn)
        marks += QStringLiteral("⛓️ ");
    return marks + m_team.name + QStringLiteral("  ") + QString::number(m_team.score);
}

void WarDrumsTeamPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool shaking = m_shake.state() == QAbstractAnimation::Running;
    const qreal t = shaking ? m_shake.currentValue().toReal() : 1;
    // Three full swings whose reach shrinks from 9 px to 0. At t = 0.25 the sine is -1, so the
    // panel sits 9 * 0.75 = 6.75 px to the left.
    const qreal dx = shaking ? std::sin(6 * M_PI * t) * 9 * (1 - t) : 0;
    p.translate(dx, 0);
    // The 3 px inset leaves room for the outer half of the 6 px glow pen below.
    const QRectF box = QRectF(rect()).adjusted(3, 3, -3, -3);
    QPainterPath path;
    path.addRoundedRect(box, 14, 14);
    const QColor base = m_key == QLatin1String("red") ? QColor(0x8E, 0x1B, 0x1B) : QColor(0x0D, 0x3B, 0x7A);
    p.fillPath(path, base);
    if (shaking)
        p.fillPath(path, QColor(255, 40, 40, int(170 * (1 - t))));
    if (m_inTurn) {
        p.setPen(QPen(QColor(255, 255, 255, 90), 6));
        p.drawPath(path);
        p.setPen(QPen(Qt::white, 2.2));
        p.drawPath(path);
    }
    QFont f = font();
    f.setPixelSize(17);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(box, Qt::AlignCenter, text());
}

}  // namespace kv::games
