/*
 * Turns the board's pieces into drawable places in two passes. The first finds each centre and
 * groups the pieces that share a cell; the second needs the finished groups to fan them out, then
 * turns the point and sets scale and draw order.
 */
#include "games/ludo/LudoPawnPlacement.h"

#include "games/ludo/LudoGeometry.h"

#include <QHash>
#include <QtMath>

#include <algorithm>

namespace kv::games {

namespace {
// Keyed by point, because different colours reach the same track cell with different progress
// values.
QString groupKey(QPointF p)
{
    return QString::number(p.x()) + QLatin1Char(',') + QString::number(p.y());
}
bool grouped(int progress)
{
    return progress >= 0 && progress < kLudoFinished;
}
}  // namespace

QString ludoPawnKey(int seat, int piece)
{
    return QStringLiteral("p%1_%2").arg(seat).arg(piece);
}

QList<LudoPawnPlace> ludoPawnPlaces(const LudoBoardInputs& inputs)
{
    QHash<QString, QList<int>> groups;  // cell -> input positions, in input order
    QList<QPointF> centres;
    centres.reserve(inputs.pieces.size());
    for (int i = 0; i < inputs.pieces.size(); ++i) {
        const LudoPiece& piece = inputs.pieces[i];
        centres.append(ludoCellCenter(piece.colour, piece.piece, piece.progress));
        if (grouped(piece.progress))
            groups[groupKey(centres.last())].append(i);
    }

    QList<LudoPawnPlace> places;
    places.reserve(inputs.pieces.size());
    for (int i = 0; i < inputs.pieces.size(); ++i) {
        const LudoPiece& piece = inputs.pieces[i];
        LudoPawnPlace place;
        place.piece = piece;
        place.key = ludoPawnKey(piece.seat, piece.piece);
        place.movable = inputs.mySeat && *inputs.mySeat == piece.seat && inputs.myLegal.contains(piece.piece);
        // Movable pawns are drawn last, so they stay on top of a shared cell.
        place.drawKey = place.movable ? 2 : (inputs.turnColour && *inputs.turnColour == piece.colour ? 1 : 0);
        QPointF p = centres[i];
        place.scale = piece.progress < kLudoFinished ? 1.0 : 0.62;
        if (grouped(piece.progress)) {
            const QList<int>& group = groups.value(groupKey(p));
            if (group.size() > 1) {
                const int at = static_cast<int>(group.indexOf(i));
                // The first piece goes straight up and the rest follow at equal angles: two pieces
                // sit 0.2 cells above and below the centre.
                const double angle = at * 2.0 * M_PI / group.size() - M_PI / 2.0;
                p += QPointF(std::cos(angle), std::sin(angle)) * 0.2;
                place.scale = 0.72;
            }
        }
        // The turn comes after the fan, so the offsets rotate with the board.
        place.centre = ludoQuarterTurn(p, inputs.quarterTurns);
        places.append(place);
    }
    std::stable_sort(places.begin(), places.end(),
                     [](const LudoPawnPlace& a, const LudoPawnPlace& b) { return a.drawKey < b.drawKey; });
    return places;
}

}  // namespace kv::games
