#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

namespace kv::core {

// The small ornaments drawn in code. Each paints into the rectangle it is given,
// anti-aliased; none keeps state.

// The moving light band of royal cards; t in [0, 1] moves its centre from -0.3 w to 1.3 w.
void paintShimmer(QPainter& p, const QRectF& r, qreal t, const QColor& c);
void paintNameCrown(QPainter& p, const QRectF& r);
void paintSupportBadge(QPainter& p, const QRectF& r);
void paintBrandPlate(QPainter& p, const QRectF& r);
void paintGoldCrownEmblem(QPainter& p, const QRectF& r);
void paintSilverShieldEmblem(QPainter& p, const QRectF& r);
void paintSmallCrown(QPainter& p, const QRectF& r);
void paintGoldBorder(QPainter& p, const QRectF& r, qreal radius, qreal strokeWidth, qreal opacity);
// The same count and size always give the same sky.
void paintStarfield(QPainter& p, const QRectF& r, int count);
void paintMutedSlash(QPainter& p, const QRectF& r);
void paintRainbowRing(QPainter& p, const QRectF& r, qreal t);
void paintRoyalMedallion(QPainter& p, const QRectF& r);
// The royal-menu button's icon: a small crown over a gold disc.
void paintRoyalMenuIcon(QPainter& p, const QRectF& r, bool highlighted = true);

// A closed path through the points in order.
[[nodiscard]] QPainterPath polygonPath(std::initializer_list<QPointF> points);

}  // namespace kv::core
