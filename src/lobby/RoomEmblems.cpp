/*
 * Draws the round type badge and hands the crown and the silver emblem on to the shared core
 * painters. The badge is built from back to front: shadow, ring, inner disc, then emblem or glyph,
 * so the order of the calls matters.
 */
#include "lobby/RoomEmblems.h"

#include "lobby/LobbyStyle.h"
#include "core/ui/DecorativePainters.h"

#include <QLinearGradient>
#include <QPainter>

namespace kv::lobby::RoomEmblems {

using namespace LobbyStyle;

namespace {
// The gradient runs between absolute corners, so it has to be built from the same rectangle that
// is then filled.
QLinearGradient diagonal(const QRectF& r, const QColor& a, const QColor& b, const QColor& c)
{
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, a);
    g.setColorAt(0.5, b);
    g.setColorAt(1, c);
    return g;
}
}  // namespace

void paintCrown(QPainter& p, const QRectF& square) { core::paintGoldCrownEmblem(p, square); }

void paintSilverEmblem(QPainter& p, const QRectF& square) { core::paintSilverShieldEmblem(p, square); }

void paintMedallion(QPainter& p, const QRectF& sq, const QColor& b, RoomType type, const QFont& base)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(alpha(Qt::black, 0.45 / 2));
    // The shadow is 4 px larger than the badge and centred 2 px lower: 50 px across for a badge of
    // 46.
    p.drawEllipse(sq.adjusted(-2, 0, 2, 4));
    switch (type) {
    case RoomType::royal: p.setBrush(diagonal(sq, kGoldLight, kGold, kGoldDark)); break;
    case RoomType::silver: p.setBrush(diagonal(sq, kSilverLight, kSilver, kSilverDark)); break;
    case RoomType::bronze: p.setBrush(alpha(b, 0.55)); break;
    }
    p.drawEllipse(sq);
    // The inset disc leaves a 2 px rim of the ring around it.
    const QRectF inside = sq.adjusted(2, 2, -2, -2);
    p.setBrush(kMedallionInside);
    p.drawEllipse(inside);
    if (type == RoomType::silver) {
        // For a badge of 46 the disc is 42 and the emblem 42 - 11 = 31 px.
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
