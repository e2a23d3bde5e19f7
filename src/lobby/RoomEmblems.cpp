#include "lobby/RoomEmblems.h"

#include "lobby/LobbyStyle.h"
#include "lobby/Sparkle.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace kv::lobby::RoomEmblems {

using namespace LobbyStyle;

namespace {
QLinearGradient diagonal(const QRectF& r, const QColor& a, const QColor& b, const QColor& c)
{
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, a);
    g.setColorAt(0.5, b);
    g.setColorAt(1, c);
    return g;
}
}  // namespace

void paintCrown(QPainter& p, const QRectF& sq)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = sq.width();
    const qreal h = sq.height();
    const QPointF c = sq.center();
    QRadialGradient glow(c, w * 0.55);
    glow.setColorAt(0, alpha(kGold, 0.45));
    glow.setColorAt(1, alpha(kGold, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(c, w * 0.55, h * 0.55);

    const qreal left = sq.left() + 0.12 * w, right = sq.right() - 0.12 * w;
    const qreal base = sq.top() + 0.74 * h, top = sq.top() + 0.24 * h, mid = sq.top() + 0.46 * h;
    QPainterPath crown;
    crown.moveTo(left, base);
    crown.lineTo(left, top + 0.12 * h);
    crown.lineTo(left + 0.2 * w, mid);
    crown.lineTo(c.x(), top);
    crown.lineTo(right - 0.2 * w, mid);
    crown.lineTo(right, top + 0.12 * h);
    crown.lineTo(right, base);
    crown.closeSubpath();
    p.fillPath(crown, diagonal(sq, kGoldLight, kGold, kGoldDark));
    p.fillRect(QRectF(left, base, right - left, 0.08 * h), kGoldDark);
    const qreal jr = 0.06 * w;
    p.setBrush(QColor(0x22, 0xC5, 0x5E));
    p.drawEllipse(QPointF(left + 0.16 * w, base - 0.12 * h), jr, jr);
    p.setBrush(QColor(0xEF, 0x44, 0x44));
    p.drawEllipse(QPointF(c.x(), base - 0.14 * h), jr * 1.3, jr * 1.3);
    p.setBrush(QColor(0x3B, 0x82, 0xF6));
    p.drawEllipse(QPointF(right - 0.16 * w, base - 0.12 * h), jr, jr);
    paintSparkle(p, QPointF(c.x(), top - 0.04 * h), 0.1 * w);
    paintSparkle(p, QPointF(right - 0.04 * w, top + 0.06 * h), 0.06 * w);
    p.restore();
}

void paintSilverEmblem(QPainter& p, const QRectF& sq)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = sq.width();
    const qreal h = sq.height();
    QPainterPath shield;
    shield.moveTo(sq.center().x(), sq.top() + 0.05 * h);
    shield.lineTo(sq.right() - 0.12 * w, sq.top() + 0.2 * h);
    shield.quadTo(sq.right() - 0.12 * w, sq.top() + 0.7 * h, sq.center().x(), sq.bottom() - 0.04 * h);
    shield.quadTo(sq.left() + 0.12 * w, sq.top() + 0.7 * h, sq.left() + 0.12 * w, sq.top() + 0.2 * h);
    shield.closeSubpath();
    p.fillPath(shield, diagonal(sq, kSilverLight, kSilver, kSilverDark));
    p.setPen(QPen(alpha(Qt::white, 0.6), 0.04 * w));
    p.drawPath(shield);
    paintSparkle(p, QPointF(sq.center().x(), sq.top() + 0.45 * h), 0.22 * w);
    p.restore();
}

void paintMedallion(QPainter& p, const QRectF& sq, const QColor& b, RoomType type, const QFont& base)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(alpha(Qt::black, 0.45 / 2));
    p.drawEllipse(sq.adjusted(-2, 0, 2, 4));
    switch (type) {
    case RoomType::royal: p.setBrush(diagonal(sq, kGoldLight, kGold, kGoldDark)); break;
    case RoomType::silver: p.setBrush(diagonal(sq, kSilverLight, kSilver, kSilverDark)); break;
    case RoomType::bronze: p.setBrush(alpha(b, 0.55)); break;
    }
    p.drawEllipse(sq);
    const QRectF inside = sq.adjusted(2, 2, -2, -2);
    p.setBrush(kMedallionInside);
    p.drawEllipse(inside);
    if (type == RoomType::silver) {
        paintSilverEmblem(p, inside.adjusted(5.5, 5.5, -5.5, -5.5));
    } else {
        QFont f = base;
        f.setPixelSize(22);
        p.setFont(f);
        p.setPen(mix(b, Qt::white, 0.35));
        // Royal: a crown; others: a chat bubble.
        p.drawText(inside, Qt::AlignCenter, type == RoomType::royal ? QStringLiteral("♛") : QStringLiteral("✦"));
    }
    p.restore();
}

}  // namespace kv::lobby::RoomEmblems
