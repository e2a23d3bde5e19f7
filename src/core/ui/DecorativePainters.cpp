/*
 * Draws the decorative shapes directly with QPainter, with most sizes given as fractions of the
 * target rectangle so that they scale with it. Small local helpers build colours, gradients and
 * discs, and the paint functions stack these from back to front. Each paint function restores the
 * painter's state before it returns, so callers can chain them freely. Nothing is kept between
 * calls: animated looks depend only on the t passed in, and the star pattern only on the star's
 * index.
 */
#include "core/ui/DecorativePainters.h"

#include "core/ui/SoftShadow.h"
#include "core/ui/Sparkle.h"

#include <QConicalGradient>
#include <QImage>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kv::core {

namespace {

// fromRgba() keeps the alpha byte, which the QColor constructor taking a QRgb would ignore.
QColor argb(QRgb v) { return QColor::fromRgba(v); }

// The given alpha, from 0 to 1, replaces the one in v and is not multiplied with it.
QColor withAlpha(QRgb v, qreal a)
{
    QColor c = argb(v);
    c.setAlphaF(float(a));
    return c;
}

// An empty stop list yields only the direction; such a gradient goes through evenly() to receive
// its colours.
QLinearGradient vertical(const QRectF& r, std::initializer_list<std::pair<qreal, QRgb>> stops)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    for (const auto& [at, c] : stops)
        g.setColorAt(at, argb(c));
    return g;
}

QLinearGradient diagonal(const QRectF& r, std::initializer_list<std::pair<qreal, QRgb>> stops)
{
    QLinearGradient g(r.topLeft(), r.bottomRight());
    for (const auto& [at, c] : stops)
        g.setColorAt(at, argb(c));
    return g;
}

// Spreads the colours over 0 to 1: three land at 0, 0.5 and 1, two at the ends, and a single one
// at 0.
QLinearGradient evenly(QLinearGradient g, std::initializer_list<QRgb> colours)
{
    const qreal n = qreal(colours.size() - 1);
    int i = 0;
    for (QRgb c : colours)
        g.setColorAt(n > 0 ? i++ / n : 0, argb(c));
    return g;
}

// Leaves the painter without a pen and with this brush, so code that strokes or fills afterwards
// must set its own or rely on these on purpose.
void disc(QPainter& p, QPointF c, qreal radius, const QBrush& brush)
{
    p.setPen(Qt::NoPen);
    p.setBrush(brush);
    p.drawEllipse(c, radius, radius);
}

}  // namespace

// The closing step matters for stroked shapes, where it draws the edge from the last point back to
// the first.
QPainterPath polygonPath(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF& pt : points) {
        if (first)
            path.moveTo(pt);
        else
            path.lineTo(pt);
        first = false;
    }
    path.closeSubpath();
    return path;
}

// Draws a slanted band of light at position t. For a width of 100 the band is 36 wide and its
// centre moves from -30 at t = 0 over 50 at t = 0.5 to 130 at t = 1. The band is not clipped to r,
// so a caller that wants it confined sets the clip first.
void paintShimmer(QPainter& p, const QRectF& r, qreal t, const QColor& c)
{
    const qreal w = r.width();
    if (w <= 0)
        return;
    const qreal x = r.left() + (1.6 * t - 0.3) * w;
    const qreal a = 0.18 * w;
    // Fading to the same colour at zero alpha changes only the opacity, not the hue, towards the
    // edges.
    QColor clear = c;
    clear.setAlpha(0);
    QLinearGradient g(x - a, 0, x + a, 0);
    g.setColorAt(0, clear);
    g.setColorAt(0.5, c);
    g.setColorAt(1, clear);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Adds the band's light to what is already painted, so it brightens the picture and does not
    // cover it.
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    QTransform skew;
    // The two translations keep the band's top centre fixed while the shear pushes lower parts to
    // the left.
    skew.translate(x, r.top());
    skew.shear(std::tan(-0.3), 0);
    skew.translate(-x, -r.top());
    // Passing true combines the slant with the caller's transform; otherwise it would replace it.
    p.setTransform(skew, true);
    p.fillRect(QRectF(x - a, r.top(), 2 * a, r.height()), g);
    p.restore();
}

void paintNameCrown(QPainter& p, const QRectF& r)
{
    const qreal w = r.width(), h = r.height(), x = r.left(), y = r.top();
    // Maps fractions of r to points, so (0, 0) is its top left corner and (1, 1) its bottom right.
    auto P = [&](qreal fx, qreal fy) { return QPointF(x + fx * w, y + fy * h); };
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath crown = polygonPath({P(0.1, 0.74), P(0.04, 0.26), P(0.3, 0.5), P(0.5, 0.06), P(0.7, 0.5),
                                        P(0.96, 0.26), P(0.9, 0.74)});
    // The shadow comes first so that the crown covers all but its offset, blurred edge.
    blurredFill(p, crown.translated(0, 0.05 * h), argb(0x55000000), 0.05 * w);
    const QLinearGradient gold = vertical(r, {{0, 0xFFFFF1B0}, {0.55, 0xFFF5C542}, {1, 0xFFC98A06}});
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    p.drawPath(crown);
    p.drawRoundedRect(QRectF(P(0.1, 0.8), P(0.9, 0.98)), 0.09 * h, 0.09 * h);
    // The outer balls reach 0.025 of the width beyond r on each side, so a tight clip would cut
    // them.
    disc(p, P(0.04, 0.22), 0.065 * w, argb(0xFFFFF1B0));
    disc(p, P(0.96, 0.22), 0.065 * w, argb(0xFFFFF1B0));
    disc(p, P(0.5, 0.07), 0.0715 * w, argb(0xFFFFF1B0));
    p.restore();
}

void paintSupportBadge(QPainter& p, const QRectF& r)
{
    const qreal w = r.width(), h = r.height(), x = r.left(), y = r.top();
    auto P = [&](qreal fx, qreal fy) { return QPointF(x + fx * w, y + fy * h); };
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shield;
    shield.moveTo(P(0.5, 0.04));
    shield.lineTo(P(0.94, 0.18));
    shield.lineTo(P(0.94, 0.52));
    shield.cubicTo(P(0.94, 0.78), P(0.74, 0.92), P(0.5, 0.99));
    shield.cubicTo(P(0.26, 0.92), P(0.06, 0.78), P(0.06, 0.52));
    shield.lineTo(P(0.06, 0.18));
    shield.closeSubpath();
    QLinearGradient fill = diagonal(r, {});
    fill = evenly(fill, {0xFF1B2A36, 0xFF0E1922, 0xFF223442});
    // The lower limit keeps the outline visible at small sizes: a width of 16 would give 0.88 and
    // gets 1.
    p.setPen(QPen(argb(0xFF9FB4C4), std::max(0.055 * w, 1.0)));
    p.setBrush(fill);
    p.drawPath(shield);
    QPen arrow(argb(0xFFEAF1F6), std::max(0.075 * w, 1.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(arrow);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QList<QPointF>{P(0.28, 0.52), P(0.5, 0.3), P(0.72, 0.52)});
    // The shaft starts a little below the arrow's tip so that its round cap does not stick out
    // above it.
    p.drawLine(P(0.5, 0.34), P(0.5, 0.68));
    p.restore();
}

// Stacks rounded plates with growing insets, each covering the middle of the one before, so the
// gold of the first stays visible as a rim. For a width of 400 the insets are 4.8, 8, 12.8, 42 and
// 58. The faint crown and the name go on top.
void paintBrandPlate(QPainter& p, const QRectF& r)
{
    const qreal w = r.width(), h = r.height();
    auto plate = [&](qreal inset) {
        QPainterPath path;
        // The radius follows the reduced width, so inner plates get smaller corners: at width 400
        // and inset 58 it is 0.14 * 284, or about 39.8.
        const qreal radius = 0.14 * (w - 2 * inset);
        path.addRoundedRect(r.adjusted(inset, inset, -inset, -inset), radius, radius);
        return path;
    };
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The last argument is a fixed 18, unlike the other measures here, which follow the size of r.
    blurredFill(p, plate(0.012 * w).translated(0, 0.008 * h), argb(0x8C000000), 18);
    p.setPen(Qt::NoPen);
    p.setBrush(evenly(vertical(r, {}), {0xFFF3D98A, 0xFFD4A011, 0xFF8A5E08}));
    p.drawPath(plate(0.012 * w));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(argb(0x8CFFF3C4), 0.006 * w));
    p.drawPath(plate(0.02 * w));
    p.setPen(Qt::NoPen);
    p.setBrush(evenly(vertical(r, {}), {0xFF3D2566, 0xFF221238}));
    p.drawPath(plate(0.032 * w));
    QRadialGradient glow(r.center(), 0.95 * std::max(w, h) / 2);
    glow.setColorAt(0, argb(0xFF4A2C77));
    glow.setColorAt(0.55, argb(0xFF311C52));
    glow.setColorAt(1, argb(0xFF1E0F35));
    p.setBrush(glow);
    p.drawPath(plate(0.105 * w));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(argb(0x73E3A011), 0.004 * w));
    p.drawPath(plate(0.145 * w));

    // The crown is centred at 44% of the height; x is its width and k the unit for its heights, so
    // a plate 400 wide gives 44 and 31.68.
    const qreal cx = r.center().x(), cy = r.top() + 0.44 * h, x = 0.11 * w, k = 0.72 * x;
    const QColor faint = argb(0x4CF7DE8B);
    p.setPen(Qt::NoPen);
    p.setBrush(faint);
    p.drawPath(polygonPath({{cx - x / 2, cy + 0.32 * k}, {cx - x / 2, cy - 0.1 * k}, {cx - 0.17 * x, cy + 0.1 * k},
                        {cx, cy - 0.42 * k}, {cx + 0.17 * x, cy + 0.1 * k}, {cx + x / 2, cy - 0.1 * k},
                        {cx + x / 2, cy + 0.32 * k}}));
    for (const QPointF& j : {QPointF(cx - x / 2, cy - 0.16 * k), QPointF(cx, cy - 0.48 * k),
                             QPointF(cx + x / 2, cy - 0.16 * k)})
        disc(p, j, 0.055 * x, faint);
    // Uses the faint brush and the missing pen that disc() left behind.
    p.drawRoundedRect(QRectF(QPointF(cx - x / 2, cy + 0.4 * k), QPointF(cx + x / 2, cy + 0.56 * k)), 0.08 * k,
                      0.08 * k);

    QFont f = p.font();
    // A font's pixel size must be above zero, and a plate 10 wide would round down to 0.
    f.setPixelSize(std::max(1, int(0.072 * w)));
    f.setWeight(QFont::Black);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.012 * w);
    p.setFont(f);
    p.setPen(argb(0x52F7DE8B));
    p.setLayoutDirection(Qt::LeftToRight);
    // A box as tall as r, moved so that the text centres at 50.5% of the height.
    const QRectF textBox(r.left(), r.top() + 0.505 * h - h / 2, w, h);
    p.drawText(textBox, Qt::AlignCenter, QStringLiteral("KAVELUND"));
    p.restore();
}

void paintGoldCrownEmblem(QPainter& p, const QRectF& r)
{
    // The emblem stays square and centred: in an 80 by 60 rectangle a is 60 and u is 30.
    const qreal a = std::min(r.width(), r.height());
    const qreal u = a / 2;
    const QPointF C = r.center();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient halo(C, 0.52 * a);
    halo.setColorAt(0, argb(0x80E3A011));
    halo.setColorAt(1, argb(0x00E3A011));
    disc(p, C, 0.52 * a, halo);

    // This inner save limits the move and the tilt to the crown; the sparkle further down uses
    // untilted coordinates.
    p.save();
    p.translate(C);
    // Converts -0.12 radians to about -6.9 degrees, a slight tilt counter-clockwise.
    p.rotate(-0.12 * 180 / std::numbers::pi);
    auto U = [u](qreal fx, qreal fy) { return QPointF(fx * u, fy * u); };
    // The origin now lies in the centre, so the gradient's square is built around zero and not
    // from r.
    const QRectF square(-u, -u, a, a);
    const QLinearGradient gold = evenly(vertical(square, {}), {0xFFFBE9A6, 0xFFE3A011, 0xFF9A6A08});
    p.setBrush(gold);
    p.setPen(QPen(argb(0x40FFFFFF), 0.02 * a));
    p.drawPath(polygonPath({U(-0.62, 0.42), U(-0.72, -0.28), U(-0.34, 0.02), U(0, -0.62), U(0.34, 0.02),
                        U(0.72, -0.28), U(0.62, 0.42)}));
    // The gradient is tied to the square and not to each ball, so the balls take the shade of
    // their height. The first disc() also ends the crown's outline pen.
    for (const QPointF& b : {U(-0.72, -0.36), U(0, -0.72), U(0.72, -0.36)})
        disc(p, b, 0.055 * a, gold);
    p.setPen(Qt::NoPen);
    p.setBrush(evenly(vertical(square, {}), {0xFFF7DE8B, 0xFFB57A0A}));
    p.drawRoundedRect(QRectF(U(-0.62, 0.24), U(0.62, 0.56)), 0.05 * a, 0.05 * a);
    // The three gems sit at 0.4, the middle of the band that runs from 0.24 to 0.56.
    disc(p, U(0, 0.4), 0.07 * a, argb(0xFFD32F2F));
    disc(p, U(-0.36, 0.4), 0.055 * a, argb(0xFF2E7D32));
    disc(p, U(0.36, 0.4), 0.055 * a, argb(0xFF1565C0));
    disc(p, U(-0.02, 0.37), 0.02 * a, argb(0xD9FFFFFF));
    p.restore();

    paintSparkle(p, C + QPointF(-0.3 * a, -0.34 * a), 0.09 * a);
    p.restore();
}

void paintSilverShieldEmblem(QPainter& p, const QRectF& r)
{
    const qreal a = std::min(r.width(), r.height());
    const qreal u = a / 2;
    const QPointF C = r.center();
    auto U = [&](qreal fx, qreal fy) { return C + QPointF(fx * u, fy * u); };
    QPainterPath shield;
    shield.moveTo(U(0, -0.72));
    shield.quadTo(U(0.42, -0.66), U(0.62, -0.5));
    shield.quadTo(U(0.62, 0.1), U(0, 0.74));
    shield.quadTo(U(-0.62, 0.1), U(-0.62, -0.5));
    shield.quadTo(U(-0.42, -0.66), U(0, -0.72));
    shield.closeSubpath();
    const QRectF square(C.x() - u, C.y() - u, a, a);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(diagonal(square, {{0, 0xFFF4F7FB}, {0.5, 0xFFB9C2CE}, {1, 0xFF77818F}}));
    p.drawPath(shield);
    // The gloss reaches past the shield and needs the clip. Restoring before the outline is drawn
    // matters, since the clip would cut off the outer half of that stroke.
    p.save();
    p.setClipPath(shield);
    p.setBrush(argb(0x4CFFFFFF));
    p.drawPath(polygonPath({U(-0.7, -0.2), U(-0.25, -0.8), U(0.05, -0.8), U(-0.4, 0.8)}));
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(argb(0xE6E6EBF2), 0.045 * a));
    p.drawPath(shield);
    // Scales about the centre C. Mapping the path and not the painter keeps the pen width from
    // shrinking with it.
    QTransform inner;
    inner.translate(C.x(), C.y());
    inner.scale(0.78, 0.78);
    inner.translate(-C.x(), -C.y());
    p.setPen(QPen(argb(0x8C5D6674), 0.03 * a));
    p.drawPath(inner.map(shield));
    p.setPen(QPen(argb(0x735D6674), 0.025 * a));
    p.drawLine(U(0, -0.52), U(0, 0.58));
    p.restore();
}

// Also serves as the crown inside paintRoyalMenuIcon(). The balls at the tips share the body's
// gradient, and the middle one can rise above r.
void paintSmallCrown(QPainter& p, const QRectF& r)
{
    const qreal w = r.width(), h = r.height(), x = r.left(), y = r.top();
    auto P = [&](qreal fx, qreal fy) { return QPointF(x + fx * w, y + fy * h); };
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QLinearGradient gold = vertical(r, {{0, 0xFFF7DE8B}, {1, 0xFFE3A011}});
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    p.drawPath(polygonPath({P(0.08, 1), P(0.02, 0.3), P(0.3, 0.62), P(0.5, 0.08), P(0.7, 0.62), P(0.98, 0.3), P(0.92, 1)}));
    for (const QPointF& b : {P(0.02, 0.22), P(0.5, 0.02), P(0.98, 0.22)})
        disc(p, b, 0.045 * w, gold);
    p.restore();
}

void paintGoldBorder(QPainter& p, const QRectF& r, qreal radius, qreal sw, qreal o)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, withAlpha(0xFFF4D77E, o));
    g.setColorAt(0.5, withAlpha(0xFFE3B23C, 0.5 * o));
    g.setColorAt(1, withAlpha(0xFF9A6E12, o));
    p.setPen(QPen(QBrush(g), sw));
    p.setBrush(Qt::NoBrush);
    // Insetting by half the stroke keeps the border inside r; a width of 2 moves the line in by 1.
    p.drawRoundedRect(r.adjusted(sw / 2, sw / 2, -sw / 2, -sw / 2), radius, radius);
    p.restore();
}

// Places stars by a fixed formula on the index, so every repaint shows the same sky and a larger
// count only adds stars. Positions stretch with r while the radii do not.
void paintStarfield(QPainter& p, const QRectF& r, int count)
{
    // Returns a scattered but repeatable value from 0 up to, but not including, 1; floor() keeps
    // it positive for negative v as well.
    auto q = [](double k) {
        const double v = std::sin(12.9898 * k) * 43758.5453;
        return v - std::floor(v);
    };
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int j = 0; j < count; ++j) {
        const QPointF c(r.left() + q(2 * j + 1) * r.width(), r.top() + q(2 * j + 2) * r.height());
        // Radii run from 0.4 to 1.7 and the alpha below from 0.05 to 0.33. Star 0 has q(0) = 0, so
        // it is white with radius 0.4 and alpha 0.05.
        const qreal radius = q(3 * j) * 1.3 + 0.4;
        QColor colour = q(7 * j) > 0.7 ? QColor(0xE3, 0xB2, 0x3C) : QColor(Qt::white);
        colour.setAlphaF(float(q(5 * j) * 0.28 + 0.05));
        disc(p, c, radius, colour);
    }
    p.restore();
}

void paintMutedSlash(QPainter& p, const QRectF& r)
{
    const QPointF from(r.left() + 0.15 * r.width(), r.top() + 0.85 * r.height());
    const QPointF to(r.left() + 0.85 * r.width(), r.top() + 0.15 * r.height());
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The wider pale line under the red one leaves a rim of 0.8 on each side, which sets the slash
    // off from its background.
    p.setPen(QPen(argb(0xB2FFFFFF), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    p.setPen(QPen(argb(0xFFF44336), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    p.restore();
}

void paintRainbowRing(QPainter& p, const QRectF& r, qreal t)
{
    // Qt's conical gradient runs counter-clockwise from its angle; the ring turns with t.
    QConicalGradient sweep(r.center(), -360.0 * t);
    // The first and last colours are equal, so the ring closes without a visible seam.
    const QRgb colours[] = {0xFFFF2E2E, 0xFFFFC926, 0xFF93FF26, 0xFF26FF5C, 0xFF26FFFF,
                            0xFF265CFF, 0xFF932EFF, 0xFFFF2EC9, 0xFFFF2E2E};
    // Positions count down from 1 in steps of 1/8, which makes the listed order run clockwise.
    for (int i = 0; i < 9; ++i)
        sweep.setColorAt(1.0 - i / 8.0, argb(colours[i]));
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QBrush(sweep), 2.5));
    p.setBrush(Qt::NoBrush);
    // The inset of 1.25 is half the pen width and keeps the stroke within r.
    p.drawRoundedRect(r.adjusted(1.25, 1.25, -1.25, -1.25), 12, 12);
    p.restore();
}

void paintRoyalMedallion(QPainter& p, const QRectF& r)
{
    const qreal a = std::min(r.width(), r.height());
    const QPointF C = r.center();
    const qreal R = 0.46 * a;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath coin;
    coin.addEllipse(C + QPointF(0, 0.035 * a), R, R);
    blurredFill(p, coin, argb(0x55000000), 0.06 * a);
    const QRectF square(C.x() - R, C.y() - R, 2 * R, 2 * R);
    // The light centre sits up and to the left. The far side of the coin lies about 1.57 R away,
    // beyond the gradient's 1.05 R, and so takes the darkest colour.
    QRadialGradient face(QPointF(square.center().x() - 0.35 * R, square.center().y() - 0.45 * R), 1.05 * R);
    face.setColorAt(0, argb(0xFFFFF0A8));
    face.setColorAt(0.55, argb(0xFFFFC93C));
    face.setColorAt(1, argb(0xFFC98A06));
    disc(p, C, R, face);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(argb(0xFF8A5A00), 0.036 * a));
    // Half of the 0.036 stroke lies outside this radius, so the ring ends exactly at the coin's
    // edge.
    p.drawEllipse(C, R - 0.018 * a, R - 0.018 * a);
    QPen gloss(argb(0x88FFFFFF), 0.045 * a, Qt::SolidLine, Qt::RoundCap);
    p.setPen(gloss);
    const qreal gr = 0.8 * R;
    // The gloss starts at 2.55 radians, about 146 degrees, and goes clockwise for 66 degrees over
    // the upper left; in Qt's units that is 2338 and -1054.
    const qreal deg = 180 / std::numbers::pi;
    // Qt angles run counter-clockwise in 1/16 degrees; the drawing's run clockwise.
    p.drawArc(QRectF(C.x() - gr, C.y() - gr, 2 * gr, 2 * gr), int(std::lround(2.55 * deg * 16)),
              int(std::lround(-1.15 * deg * 16)));

    const qreal m = 0.52 * a, t = 0.34 * a;
    // Top left of the crown, whose width is m and whose height unit is t. With a = 100 it spans
    // from 21.08 above the centre to 15.64 below it, the bar included.
    const qreal x0 = C.x() - m / 2, y0 = C.y() - 0.62 * t;
    const QColor brown = argb(0xFF4A2A00);
    QPen edge(brown, 0.03 * a);
    edge.setJoinStyle(Qt::RoundJoin);
    p.setPen(edge);
    p.setBrush(brown);
    p.drawPath(polygonPath({{x0, y0 + 0.78 * t}, {x0 - 0.02 * m, y0 + 0.22 * t}, {x0 + 0.27 * m, y0 + 0.56 * t},
                        {x0 + m / 2, y0}, {x0 + 0.73 * m, y0 + 0.56 * t}, {x0 + 1.02 * m, y0 + 0.22 * t},
                        {x0 + m, y0 + 0.78 * t}}));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(QPointF(x0, y0 + 0.88 * t), QPointF(x0 + m, y0 + 1.08 * t)), 0.03 * a, 0.03 * a);
    for (const QPointF& j : {QPointF(x0 - 0.02 * m, y0 + 0.2 * t), QPointF(x0 + m / 2, y0 - 0.02 * t),
                             QPointF(x0 + 1.02 * m, y0 + 0.2 * t)}) {
        disc(p, j, 0.042 * a, brown);
        disc(p, j, 0.022 * a, argb(0xFFFFF0A8));
    }
    // The plus badge straddles the rim at the lower right. With a = 100 it reaches 53.5 from the
    // centre, a little outside the square, so a clip to r can cut it.
    const QPointF plus = C + QPointF(0.74 * R, 0.74 * R);
    disc(p, plus, 0.195 * a, QColor(Qt::white));
    disc(p, plus, 0.17 * a, argb(0xFF6D28F5));
    p.setPen(QPen(Qt::white, 0.05 * a, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(plus - QPointF(0.085 * a, 0), plus + QPointF(0.085 * a, 0));
    p.drawLine(plus - QPointF(0, 0.085 * a), plus + QPointF(0, 0.085 * a));
    p.restore();
}

// Only the coin's colours depend on highlighted, violet when set and grey otherwise; the gold
// crown is the same in both.
void paintRoyalMenuIcon(QPainter& p, const QRectF& r, bool highlighted)
{
    const qreal a = std::min(r.width(), r.height());
    const QPointF C = r.center();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient coin(C - QPointF(0.15 * a, 0.2 * a), 0.6 * a);
    coin.setColorAt(0, argb(highlighted ? 0xFF8B5CF6 : 0xFF5B5470));
    coin.setColorAt(1, argb(highlighted ? 0xFF3B0AB8 : 0xFF2A2638));
    disc(p, C, 0.46 * a, coin);
    paintSmallCrown(p, QRectF(C.x() - 0.26 * a, C.y() - 0.2 * a, 0.52 * a, 0.36 * a));
    p.restore();
}

}  // namespace kv::core
