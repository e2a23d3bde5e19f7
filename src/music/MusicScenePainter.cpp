/*
 * Paints the scene in fixed coordinates on the 700-unit canvas, from nothing but the time and the
 * box. paint() sets up one transform for scale and sway, then calls the layer helpers from back to
 * front, so later shapes cover earlier ones. Only the sound waves, the sway and the notes depend
 * on the time. The notes come from a small table and get their progress from easeOut, while the
 * two gradient helpers turn fractions of a box into canvas points.
 */
#include "music/MusicScenePainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cmath>
#include <numbers>

namespace kv::music {

namespace {

constexpr double kPi = std::numbers::pi;

QColor rgb(QRgb value, double opacity = 1.0)
{
    QColor c = QColor::fromRgb(value);
    c.setAlphaF(float(std::clamp(opacity, 0.0, 1.0)));
    return c;
}

QRectF ellipseAt(QPointF centre, double w, double h) { return {centre.x() - w / 2, centre.y() - h / 2, w, h}; }

// A radial gradient placed in a box: its centre in the box's -1..1 coordinates and its radius
// as a share of the box's shorter side; past the radius it keeps its last colour.
QRadialGradient radialIn(const QRectF& box, QPointF centre, double radius,
                         std::initializer_list<std::pair<double, QColor>> stops)
{
    // For the head, a box of 428 x 410 centred on (350, 382), the centre (-0.32, -0.6) becomes
    // (281.5, 259) and the radius 1.05 becomes 430.5.
    const QPointF c(box.center().x() + centre.x() * box.width() / 2, box.center().y() + centre.y() * box.height() / 2);
    QRadialGradient g(c, radius * std::min(box.width(), box.height()));
    for (const auto& [at, colour] : stops)
        g.setColorAt(at, colour);
    return g;
}

QLinearGradient verticalIn(const QRectF& box, std::initializer_list<std::pair<double, QColor>> stops)
{
    QLinearGradient g(QPointF(box.center().x(), box.top()), QPointF(box.center().x(), box.bottom()));
    for (const auto& [at, colour] : stops)
        g.setColorAt(at, colour);
    return g;
}

QPen strokeOf(const QBrush& brush, double width, bool round)
{
    QPen pen(brush, width);
    pen.setCapStyle(round ? Qt::RoundCap : Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

QPainterPath quad(QPointF a, QPointF c, QPointF b)
{
    QPainterPath path(a);
    path.quadTo(c, b);
    return path;
}

void strokePath(QPainter& p, const QPainterPath& path, const QPen& pen)
{
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void groundShadow(QPainter& p)
{
    const QRectF box = ellipseAt({350, 575}, 440, 90);
    p.setPen(Qt::NoPen);
    p.setBrush(radialIn(box, {0, 0}, 0.5, {{0, rgb(0x7D4800, 0.22)}, {1, rgb(0x7D4800, 0)}}));
    p.drawEllipse(box);
}

void soundWaves(QPainter& p, double t)
{
    // The sine is moved from -1..1 to 0..1, one pulse every 2.1 s. It drives size and opacity
    // together: the scale runs from 0.97 to 1.035 and the opacity from 0.28 to 0.95.
    const double pulse = (std::sin(2 * kPi * t / 2.1) + 1) / 2;
    p.save();
    const double k = 0.97 + 0.065 * pulse;
    // Scaling between the two translations grows the waves about (350, 410) and not about the
    // canvas corner.
    p.translate(350, 410);
    p.scale(k, k);
    p.translate(-350, -410);
    const QPen pen = strokeOf(rgb(0x2ADFFF, 0.28 + 0.67 * pulse), 10, true);
    strokePath(p, quad({73, 365}, {35, 410}, {73, 455}), pen);
    strokePath(p, quad({627, 365}, {665, 410}, {627, 455}), pen);
    strokePath(p, quad({48, 337}, {-7, 410}, {48, 483}), pen);
    strokePath(p, quad({652, 337}, {707, 410}, {652, 483}), pen);
    p.restore();
}

void face(QPainter& p)
{
    const QRectF head = ellipseAt({350, 382}, 428, 410);
    p.setPen(QPen(rgb(0xD98500), 5));
    p.setBrush(radialIn(head, {-0.32, -0.6}, 1.05,
                        {{0, rgb(0xFFF98A)}, {0.22, rgb(0xFFE04B)}, {0.58, rgb(0xFFC21E)}, {0.86, rgb(0xF5A20B)},
                         {1, rgb(0xD97800)}}));
    p.drawEllipse(head);

    p.save();
    p.translate(280, 265);
    p.rotate(-25);
    p.setPen(Qt::NoPen);
    p.setBrush(rgb(0xFFFFFF, 0.24));
    p.drawEllipse(ellipseAt({0, 0}, 184, 96));
    p.restore();

    p.setBrush(rgb(0xFF6B79, 0.43));
    p.drawEllipse(ellipseAt({220, 430}, 96, 54));
    p.drawEllipse(ellipseAt({480, 430}, 96, 54));
}

void headphones(QPainter& p)
{
    QPainterPath band({137, 373});
    band.quadTo({130, 103}, {350, 86});
    band.quadTo({570, 103}, {563, 373});
    // The same path is stroked twice: 50 units over 64 leaves a dark rim of 7 units on each side.
    strokePath(p, band, strokeOf(rgb(0x050810), 64, true));
    strokePath(p, band,
               strokeOf(verticalIn(QRectF(QPointF(107, 86), QPointF(593, 386)),
                                   {{0, rgb(0x354052)}, {0.35, rgb(0x161E2D)}, {1, rgb(0x05080E)}}),
                        50, true));

    QPainterPath glow({143, 354});
    glow.quadTo({141, 124}, {350, 105});
    glow.quadTo({559, 124}, {557, 354});
    strokePath(p, glow, strokeOf(rgb(0x18A8FF, 0.16), 20, true));
    strokePath(p, glow, strokeOf(rgb(0x18A8FF, 0.35), 12, true));
    strokePath(p, glow, strokeOf(rgb(0x18A8FF), 7, true));

    strokePath(p, quad({164, 184}, {181, 131}, {235, 112}), strokeOf(rgb(0xFFFFFF, 0.12), 5, false));

    // Left edges of the two cups; each is 105 wide, so they span 99..204 and 496..601 and mirror
    // each other about x = 350.
    for (const double x : {99.0, 496.0}) {
        const QRectF outer(QPointF(x, 313), QPointF(x + 105, 507));
        p.setPen(QPen(rgb(0x8B96A5), 5));
        p.setBrush(verticalIn(outer, {{0, rgb(0x485466)}, {0.25, rgb(0x202A39)}, {0.65, rgb(0x0A0E17)},
                                      {1, rgb(0x02040A)}}));
        p.drawRoundedRect(outer, 49, 49);
        p.setPen(QPen(rgb(0x159FFF), 7));
        p.setBrush(rgb(0x080C14));
        p.drawRoundedRect(QRectF(QPointF(x + 12, 326), QPointF(x + 94, 494)), 40, 40);
    }

    p.setPen(Qt::NoPen);
    p.setBrush(rgb(0x111827));
    p.drawEllipse(ellipseAt({152, 410}, 50, 124));
    p.drawEllipse(ellipseAt({550, 410}, 50, 124));

    const QRectF light = ellipseAt({550, 410}, 96, 96);
    p.setBrush(radialIn(light, {0, 0}, 0.5, {{0, rgb(0x075CFF, 0.72)}, {0.6, rgb(0x075CFF, 0.45)}, {1, rgb(0x075CFF, 0)}}));
    p.drawEllipse(light);
    p.setBrush(rgb(0x071A58));
    p.drawEllipse(ellipseAt({550, 410}, 58, 58));
    strokePath(p, quad({537, 431}, {550, 392}, {565, 431}), strokeOf(rgb(0xFFFFFF), 6, true));
}

void hands(QPainter& p)
{
    for (const bool mirrored : {false, true}) {
        // Both hands come from one outline: the second takes 700 - x, so its start point (132,
        // 478) becomes (568, 478).
        const auto at = [mirrored](double x, double y) { return QPointF(mirrored ? 700 - x : x, y); };
        QPainterPath hand(at(132, 478));
        hand.cubicTo(at(92, 469), at(70, 426), at(84, 383));
        hand.cubicTo(at(94, 352), at(117, 335), at(138, 352));
        hand.cubicTo(at(157, 367), at(151, 394), at(141, 414));
        hand.cubicTo(at(134, 428), at(154, 454), at(151, 468));
        hand.cubicTo(at(148, 481), at(140, 482), at(132, 478));
        hand.closeSubpath();
        p.setPen(QPen(rgb(0xD88700), 5));
        p.setBrush(verticalIn(hand.boundingRect(), {{0, rgb(0xFFF06B)}, {0.4, rgb(0xFFD02D)}, {1, rgb(0xE99100)}}));
        p.drawPath(hand);
    }
}

void eyesAndSmile(QPainter& p)
{
    const QPen line = strokeOf(rgb(0x54200D), 16, true);
    strokePath(p, quad({198, 360}, {239, 397}, {282, 360}), line);
    strokePath(p, quad({418, 360}, {461, 397}, {502, 360}), line);
    strokePath(p, quad({270, 445}, {350, 507}, {430, 445}), line);
    strokePath(p, quad({291, 474}, {350, 496}, {409, 474}), strokeOf(rgb(0x8B350D, 0.38), 5, true));
}

// One rising note: it first appears delay seconds into the cycle, then repeats every period
// seconds, moving from base + from to base + to in canvas units.
struct Note {
    const char16_t* glyph;
    QPointF base;
    double size;
    QRgb colour;
    double period;
    double delay;
    QPointF from;
    QPointF to;
};

constexpr double kGlyphPixels = 100.0;  // laid out at this size, then scaled to the note's

const std::array<Note, 4>& notes()
{
    static const std::array<Note, 4> all = {{
        {u"♪", {77, 265}, 58, 0xFF38C8, 3.5, 0.0, {18, 38}, {-12, -120}},
        {u"♫", {560, 245}, 66, 0x20A8FF, 4.0, 0.6, {-18, 38}, {22, -132}},
        {u"♪", {28, 205}, 45, 0xFFD21F, 4.3, 1.1, {18, 34}, {-20, -125}},
        {u"♪", {604, 322}, 45, 0x9D5CFF, 3.8, 1.7, {-18, 34}, {12, -118}},
    }};
    return all;
}

}  // namespace

// Outside 0..1 the result is held at the ends. For x = 0.5 the curve's parameter comes to about
// 0.626 and the result to about 0.685, so a note is past two thirds of its way at half time.
double MusicScenePainter::easeOut(double x)
{
    if (x <= 0)
        return 0;
    if (x >= 1)
        return 1;
    // Solve x(s) = x on the curve's parameter, then give y(s).
    const auto bx = [](double s) { return 3 * (1 - s) * s * s * 0.58 + s * s * s; };
    const auto by = [](double s) { return 3 * (1 - s) * s * s + s * s * s; };
    double lo = 0, hi = 1;
    // bx only rises between 0 and 1, so halving the interval closes in on the one solution; 40
    // halvings leave a width of about 1e-12.
    for (int i = 0; i < 40; ++i) {
        const double mid = (lo + hi) / 2;
        (bx(mid) < x ? lo : hi) = mid;
    }
    return by((lo + hi) / 2);
}

bool MusicScenePainter::shouldRepaint(const MusicScenePainter& old) const
{
    return std::isnan(m_t) || std::isnan(old.m_t) || m_t != old.m_t;
}

void MusicScenePainter::paintNotes(QPainter& p) const
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(int(kGlyphPixels));
    font.setWeight(QFont::Bold);
    const QFontMetricsF metrics(font);
    for (const Note& n : notes()) {
        const double u = m_t - n.delay;
        if (u < 0)
            continue;
        // Position in the current repeat. The first note (period 3.5, delay 0) at t = 5.25 has f =
        // 0.5 and e of about 0.685, so it sits near (74, 195) with a size of about 53 and an
        // opacity of about 0.58.
        const double f = std::fmod(u, n.period) / n.period;
        const double e = easeOut(f);
        // Fades in over the first 14% and out over the rest, reaching 0 at the end, so the jump
        // back to the start is not seen.
        const double a = std::clamp(f < 0.14 ? f / 0.14 : 1 - (f - 0.14) / 0.86, 0.0, 1.0);
        const QPointF at = n.base + n.from + (n.to - n.from) * e;
        const double z = n.size * (0.62 + 0.44 * e);

        // The note's point is the bottom left of its text box, so the glow is moved right and up
        // to lie behind the glyph.
        const QRectF glow = ellipseAt(at + QPointF(0.35 * z, -0.45 * z), 1.5 * z, 1.5 * z);
        p.setPen(Qt::NoPen);
        p.setBrush(radialIn(glow, {0, 0}, 0.5, {{0, rgb(n.colour, 0.45 * a)}, {1, rgb(n.colour, 0)}}));
        p.drawEllipse(glow);

        const QString glyph = QString::fromUtf16(n.glyph);
        // One font serves each size: pixel sizes are whole numbers, while the painter's scale can
        // grow a note smoothly.
        const double k = z / kGlyphPixels;
        p.save();
        p.translate(at);
        p.scale(k, k);
        p.setFont(font);
        p.setPen(rgb(n.colour, a));
        // The text box ends at the note's point: its top-left corner one line height above.
        p.drawText(QPointF(0, -metrics.height() + metrics.ascent()), glyph);
        p.restore();
    }
}

void MusicScenePainter::paint(QPainter& p, QSizeF size) const
{
    // A time that is not finite is drawn as 0; the notes below are given this value too, since NaN
    // would pass their u < 0 test.
    const double t = std::isfinite(m_t) ? m_t : 0.0;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double k = size.width() / kCanvas;
    p.scale(k, k);
    const double s = std::sin(2 * kPi * t / 3.8);
    p.translate(350, 385);
    // Sways about (350, 385): up to 1.2 degrees and 5 units to either side, once every 3.8 s.
    p.rotate(1.2 * s);
    p.translate(5 * s - 350, -385);

    groundShadow(p);
    soundWaves(p, t);
    face(p);
    headphones(p);
    hands(p);
    eyesAndSmile(p);
    MusicScenePainter(t).paintNotes(p);
    p.restore();
}

}  // namespace kv::music
