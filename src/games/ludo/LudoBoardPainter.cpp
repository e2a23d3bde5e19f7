/*
 * Draws the board in units of d, the width of one cell, from the cell tables of the ludo geometry.
 * Everything but the rim is drawn unturned in a painter that is clipped to a rounded square and
 * rotated about the centre, so no step has to know the turn. Later steps cover earlier ones, which
 * makes their order matter. render() wraps paint() in a transparent pixmap that matches the
 * screen's pixel ratio.
 */
#include "games/ludo/LudoBoardPainter.h"

#include "games/ludo/LudoGeometry.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>

#include <algorithm>

namespace kv::games {

namespace {
constexpr QRgb kCream = 0xFFFBF7EE;
constexpr QRgb kGridColour = 0xFFBDB6A6;
constexpr QRgb kGrey = 0xFF9E9E9E;
constexpr QRgb kStarColour = 0xFF9A8F78;
constexpr QRgb kRimGold = 0xFFE3A011;

QRectF cellRect(LudoCell cell, double d)
{
    return {cell.column * d, cell.row * d, d, d};
}

// Ten points 36 degrees apart alternate between the outer and the inner radius, giving five tips.
// The start at -90 degrees puts the first tip straight up, as y grows downwards.
QPolygonF star(QPointF centre, double outer)
{
    QPolygonF points;
    const double inner = 0.45 * outer;
    for (int j = 0; j < 10; ++j) {
        const double angle = j * M_PI / 5.0 - M_PI / 2.0;
        const double r = j % 2 == 0 ? outer : inner;
        points << centre + QPointF(std::cos(angle), std::sin(angle)) * r;
    }
    return points;
}
}  // namespace

QColor LudoBoardPainter::mix(const QColor& a, const QColor& b, double t)
{
    const auto lerp = [t](double x, double y) { return x + (y - x) * t; };
    return QColor::fromRgbF(static_cast<float>(lerp(a.redF(), b.redF())), static_cast<float>(lerp(a.greenF(), b.greenF())),
                            static_cast<float>(lerp(a.blueF(), b.blueF())), static_cast<float>(lerp(a.alphaF(), b.alphaF())));
}

void LudoBoardPainter::paint(QPainter& p, double side, int quarterTurns, const QSet<int>& coloursInUse)
{
    const double d = side / kLudoGrid;
    const QRectF board(0, 0, side, side);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(board, 0.5 * d, 0.5 * d);
    p.setClipPath(clip);
    // Moving the centre to the origin and back makes the rotation turn about the middle of the
    // board instead of its corner. The clip was set before and does not turn with it.
    p.translate(side / 2, side / 2);
    p.rotate(ludoQuarterTurnDegrees(quarterTurns));
    p.translate(-side / 2, -side / 2);

    p.fillRect(board, QColor(kCream));
    // Below 20 pixels per cell the floor of 0.6 takes over, since 0.03 * 20 = 0.6; this keeps the
    // lines visible on a small board.
    const QPen gridPen(QColor(kGridColour), std::max(0.6, 0.03 * d));

    // Yards.
    for (int c = 0; c < 4; ++c) {
        const bool inUse = coloursInUse.contains(c);
        const QColor colour(ludoColors[static_cast<size_t>(c)]);
        const LudoCell corner = ludoYardCorners[static_cast<size_t>(c)];
        const QRectF block(corner.column * d, corner.row * d, 6 * d, 6 * d);
        // At 0.7 a free yard is mostly grey but keeps a hint of its colour: a channel of 0.2
        // against a grey of 0.6 becomes 0.48.
        p.fillRect(block, inUse ? colour : mix(colour, QColor(kGrey), 0.7));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(kCream));
        p.drawRoundedRect(block.adjusted(0.9 * d, 0.9 * d, -0.9 * d, -0.9 * d), 0.6 * d, 0.6 * d);
        for (const QPointF& slot : ludoYardSlots) {
            // Slots are offsets from the yard's corner in cells: slot (2, 4) in the yard at column
            // 9, row 0 lies at (11, 4).
            const QPointF at = (QPointF(corner.column, corner.row) + slot) * d;
            QColor disc = colour;
            disc.setAlphaF(inUse ? 0.9f : 0.5f);
            p.setBrush(disc);
            p.drawEllipse(at, 0.52 * d, 0.52 * d);
            // The smaller cream disc leaves a ring 0.18 d wide of the coloured one.
            p.setBrush(QColor(kCream));
            p.drawEllipse(at, 0.34 * d, 0.34 * d);
        }
    }

    // Track with start cells and stars.
    for (int i = 0; i < kLudoTrackLength; ++i) {
        const QRectF r = cellRect(ludoTrack[static_cast<size_t>(i)], d);
        // Start cells are 0, 13, 26 and 39, so i / 13 is the colour that starts there; 26 belongs
        // to colour 2.
        const bool start = i % 13 == 0;
        if (start)
            p.fillRect(r, QColor(ludoColors[static_cast<size_t>(i / 13)]));
        // Set anew for each cell, because drawing a star leaves no pen and a filled brush behind.
        // The outline follows the fill so that the fill does not cover it.
        p.setPen(gridPen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
        if (ludoIsStarCell(i)) {
            p.setPen(Qt::NoPen);
            p.setBrush(start ? QColor(Qt::white) : QColor(kStarColour));
            p.drawPolygon(star(r.center(), 0.3 * d));
        }
    }

    // Home columns.
    for (int c = 0; c < 4; ++c) {
        for (const LudoCell& cell : ludoHomeColumns[static_cast<size_t>(c)]) {
            const QRectF r = cellRect(cell, d);
            p.fillRect(r, QColor(ludoColors[static_cast<size_t>(c)]));
            p.setPen(gridPen);
            p.setBrush(Qt::NoBrush);
            p.drawRect(r);
        }
    }

    // Centre: left red, top green, right yellow, bottom blue.
    const QPointF centre(7.5 * d, 7.5 * d);
    const QPointF tl(6 * d, 6 * d), tr(9 * d, 6 * d), br(9 * d, 9 * d), bl(6 * d, 9 * d);
    // Indexed by colour: each pair is the side of the 3 by 3 centre that the colour's home column
    // runs into, so the order must match ludoHomeColumns.
    const std::array<std::array<QPointF, 2>, 4> edges = {{{bl, tl}, {tl, tr}, {tr, br}, {br, bl}}};
    for (int c = 0; c < 4; ++c) {
        QPolygonF triangle;
        triangle << edges[static_cast<size_t>(c)][0] << edges[static_cast<size_t>(c)][1] << centre;
        p.setPen(gridPen);
        p.setBrush(QColor(ludoColors[static_cast<size_t>(c)]));
        p.drawPolygon(triangle);
    }

    // Ends the clip and the rotation before the rim is drawn, as the clip would cut into the outer
    // part of its stroke.
    p.restore();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(kRimGold), 0.14 * d));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(board.adjusted(0.04 * d, 0.04 * d, -0.04 * d, -0.04 * d), 0.5 * d, 0.5 * d);
    p.restore();
}

QPixmap LudoBoardPainter::render(int side, double devicePixelRatio, int quarterTurns, const QSet<int>& coloursInUse)
{
    QPixmap pixmap(QSize(side, side) * devicePixelRatio);
    // With the ratio set before the painter is opened, paint() works in device-independent units:
    // side 360 at ratio 1.5 fills 540 pixels.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    // A new pixmap has undefined content, and the corners outside the rounded clip are not filled
    // by paint().
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    paint(p, side, quarterTurns, coloursInUse);
    return pixmap;
}

}  // namespace kv::games
