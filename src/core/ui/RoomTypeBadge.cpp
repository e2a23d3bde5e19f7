/*
 * Paints the badge in layers from back to front: shadow, full ring disc, dark inner disc, then the
 * glyph. The type string picks the ring's brush and the glyph by exact comparison, and a string
 * other than the two known ones gets the generic look. The given colour tints the crown and the
 * generic glyph, and it colours the ring only in the generic case.
 */
#include "core/ui/RoomTypeBadge.h"

#include "core/ui/DecorativePainters.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace kv::core {

namespace {
constexpr int kSide = 46;
constexpr int kPad = 4;  // room for the shadow
constexpr double kIcon = 22;

// Moves each channel by the given share of its distance to 1: 0.4 with amount 0.35 becomes 0.4 +
// 0.6 * 0.35 = 0.61. The result is opaque.
QColor towardWhite(const QColor& c, double amount)
{
    return QColor::fromRgbF(c.redF() + (1 - c.redF()) * amount, c.greenF() + (1 - c.greenF()) * amount,
                            c.blueF() + (1 - c.blueF()) * amount);
}
}  // namespace

RoomTypeBadge::RoomTypeBadge(QColor color, QString roomType, QWidget* parent)
    : QWidget(parent), m_color(color), m_type(std::move(roomType))
{
    setObjectName(QStringLiteral("roomTypeBadge"));
    setFixedSize(kSide + 2 * kPad, kSide + 2 * kPad);
}

QSize RoomTypeBadge::sizeHint() const { return {kSide + 2 * kPad, kSide + 2 * kPad}; }

void RoomTypeBadge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF outer(kPad, kPad, kSide, kSide);
    const QPointF c = outer.center();

    // The radius is 27, so stop 0.8 keeps the full darkness out to 21.6 and the fade takes the
    // remaining 5.4.
    QRadialGradient shadow(c + QPointF(0, 1.5), kSide / 2.0 + kPad);
    shadow.setColorAt(0.8, QColor(0, 0, 0, 115));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(c + QPointF(0, 1.5), kSide / 2.0 + kPad, kSide / 2.0 + kPad);

    QBrush ring;
    if (m_type == QStringLiteral("royal") || m_type == QStringLiteral("silver")) {
        QLinearGradient g(outer.topLeft(), outer.bottomRight());
        const bool royal = m_type == QStringLiteral("royal");
        g.setColorAt(0, royal ? QColor(0xF7, 0xDE, 0x8B) : QColor(0xF4, 0xF7, 0xFB));
        g.setColorAt(0.5, royal ? QColor(0xE3, 0xA0, 0x11) : QColor(0xB0, 0xB7, 0xC3));
        g.setColorAt(1, royal ? QColor(0x8A, 0x5E, 0x06) : QColor(0x6E, 0x77, 0x87));
        ring = QBrush(g);
    } else {
        QColor r = m_color;
        r.setAlphaF(0.55);
        ring = QBrush(r);
    }
    p.setBrush(ring);
    p.drawEllipse(outer);
    p.setBrush(QColor(0x1A, 0x10, 0x30));
    // The inner disc covers all but the outer 2 units of the first one, and what stays visible is
    // the ring.
    p.drawEllipse(outer.adjusted(2, 2, -2, -2));

    const QColor iconColor = towardWhite(m_color, 0.35);
    if (m_type == QStringLiteral("silver")) {
        paintSilverShieldEmblem(p, QRectF(c.x() - 31 / 2.0, c.y() - 31 / 2.0, 31, 31));
    } else if (m_type == QStringLiteral("royal")) {
        // A crown glyph of icon size.
        const QRectF r(c.x() - kIcon / 2, c.y() - kIcon / 2, kIcon, kIcon);
        // The middle peak rises to 0.12 of the box and the side peaks to 0.3. The outline ends at
        // 0.78 and the band starts at 0.82, which leaves a thin gap between them.
        QPainterPath crown;
        crown.moveTo(r.left() + 0.1 * kIcon, r.top() + 0.78 * kIcon);
        crown.lineTo(r.left() + 0.04 * kIcon, r.top() + 0.3 * kIcon);
        crown.lineTo(r.left() + 0.3 * kIcon, r.top() + 0.52 * kIcon);
        crown.lineTo(r.center().x(), r.top() + 0.12 * kIcon);
        crown.lineTo(r.right() - 0.3 * kIcon, r.top() + 0.52 * kIcon);
        crown.lineTo(r.right() - 0.04 * kIcon, r.top() + 0.3 * kIcon);
        crown.lineTo(r.right() - 0.1 * kIcon, r.top() + 0.78 * kIcon);
        crown.closeSubpath();
        crown.addRect(QRectF(r.left() + 0.1 * kIcon, r.top() + 0.82 * kIcon, 0.8 * kIcon, 0.1 * kIcon));
        p.fillPath(crown, iconColor);
    } else {
        // A generic room glyph: a speaker's head and shoulders.
        p.setBrush(iconColor);
        p.drawEllipse(QPointF(c.x(), c.y() - 0.16 * kIcon), 0.2 * kIcon, 0.2 * kIcon);
        QPainterPath body;
        // The corner radius is half the height of 0.34, so the ends are fully round.
        body.addRoundedRect(QRectF(c.x() - 0.36 * kIcon, c.y() + 0.1 * kIcon, 0.72 * kIcon, 0.34 * kIcon),
                            0.17 * kIcon, 0.17 * kIcon);
        p.fillPath(body, iconColor);
    }
}

}  // namespace kv::core
