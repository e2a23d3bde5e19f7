/*
 * Holds the board's layout as tables of cells and turns a piece's colour and progress into a point
 * on it. Progress is counted from the colour's own start: below 0 is the yard, 0 to 50 the shared
 * track, 51 to 55 the home column, and anything above is finished. Points are in cells, for the
 * unturned board; ludoQuarterTurn() turns them separately.
 */
#include "games/ludo/LudoGeometry.h"

#include <algorithm>

namespace kv::games {

const std::array<LudoCell, 4> ludoYardCorners = {LudoCell{0, 0}, LudoCell{0, 9}, LudoCell{9, 9}, LudoCell{9, 0}};

const std::array<QPointF, 4> ludoYardSlots = {QPointF(2, 2), QPointF(4, 2), QPointF(2, 4), QPointF(4, 4)};

// The order is the walking order, and each colour enters 13 cells after the one before. Moving an
// entry would shift the start and star cells, which are given as indexes into this table.
const std::array<LudoCell, kLudoTrackLength> ludoTrack = {
    LudoCell{6, 1},  {6, 2},  {6, 3},  {6, 4},  {6, 5},                       // 0-4
    {5, 6},          {4, 6},  {3, 6},  {2, 6},  {1, 6},  {0, 6},              // 5-10
    {0, 7},          {0, 8},                                                  // 11-12
    {1, 8},          {2, 8},  {3, 8},  {4, 8},  {5, 8},                       // 13-17
    {6, 9},          {6, 10}, {6, 11}, {6, 12}, {6, 13}, {6, 14},             // 18-23
    {7, 14},         {8, 14},                                                 // 24-25
    {8, 13},         {8, 12}, {8, 11}, {8, 10}, {8, 9},                       // 26-30
    {9, 8},          {10, 8}, {11, 8}, {12, 8}, {13, 8}, {14, 8},             // 31-36
    {14, 7},         {14, 6},                                                 // 37-38
    {13, 6},         {12, 6}, {11, 6}, {10, 6}, {9, 6},                       // 39-43
    {8, 5},          {8, 4},  {8, 3},  {8, 2},  {8, 1},  {8, 0},              // 44-49
    {7, 0},          {6, 0},                                                  // 50-51
};

const std::array<int, 8> ludoStarCells = {0, 8, 13, 21, 26, 34, 39, 47};

// Listed from the outer end inwards, so index 0 is progress 51 and index 4 is the cell next to the
// centre.
const std::array<std::array<LudoCell, 5>, 4> ludoHomeColumns = {{
    {LudoCell{7, 1}, {7, 2}, {7, 3}, {7, 4}, {7, 5}},
    {LudoCell{1, 7}, {2, 7}, {3, 7}, {4, 7}, {5, 7}},
    {LudoCell{7, 13}, {7, 12}, {7, 11}, {7, 10}, {7, 9}},
    {LudoCell{13, 7}, {12, 7}, {11, 7}, {10, 7}, {9, 7}},
}};

namespace {
// The remainder of a negative number is negative in C++, so m is added back: mod(-1, 4) is 3. m
// must be positive.
int mod(int a, int m)
{
    const int r = a % m;
    return r < 0 ? r + m : r;
}
}  // namespace

bool ludoIsStarCell(int trackIndex)
{
    return std::find(ludoStarCells.begin(), ludoStarCells.end(), trackIndex) != ludoStarCells.end();
}

int ludoStartIndex(int colour)
{
    return 13 * mod(colour, 4);
}

// Wraps round the 52 cells: colour 3 at progress 20 gives 20 + 39 = 59, which is cell 7.
int ludoTrackIndex(int colour, int progress)
{
    // Widened so that no progress overflows on the way.
    const long long raw = static_cast<long long>(progress) + 13LL * mod(colour, 4);
    const long long r = raw % kLudoTrackLength;
    return static_cast<int>(r < 0 ? r + kLudoTrackLength : r);
}

QPointF ludoCellCentre(LudoCell cell)
{
    return {cell.column + 0.5, cell.row + 0.5};
}

QPointF ludoCellCenter(int colour, int pieceIndex, int progress)
{
    const int c = mod(colour, 4);
    const int piece = std::clamp(pieceIndex, 0, 3);
    if (progress < 0) {
        const LudoCell corner = ludoYardCorners[static_cast<size_t>(c)];
        // No half cell is added here, as the slots are already points and not cells.
        return QPointF(corner.column, corner.row) + ludoYardSlots[static_cast<size_t>(piece)];
    }
    const auto& home = ludoHomeColumns[static_cast<size_t>(c)];
    if (progress >= 51 && progress <= 55)
        return ludoCellCentre(home[static_cast<size_t>(progress - 51)]);
    // A colour leaves the track after 50 steps, one cell short of its own start; colour 1 ends on
    // cell 63 - 52 = 11, next to its home column.
    if (progress <= 50)
        return ludoCellCentre(ludoTrack[static_cast<size_t>(ludoTrackIndex(c, progress))]);
    // Finished: a row across the colour's triangle, in piece order.
    const QPointF last = ludoCellCentre(home[4]);
    // Half the way from the last home cell to the board's centre, which is one cell long. The row
    // therefore lies 1.15 cells past that cell.
    const QPointF v = (QPointF(7.5, 7.5) - last) / 2.0;
    const QPointF middle = last + 1.15 * v;
    // (-y, x) is at right angles to v, so the pieces spread sideways, at -0.63, -0.21, 0.21 and
    // 0.63 cells from the middle.
    return middle + QPointF(-v.y(), v.x()) * ((piece - 1.5) * 0.42);
}

// Each turn is clockwise with y growing downwards: the corner (0, 0) goes to (kLudoGrid, 0). This
// must stay in step with ludoQuarterTurnDegrees(), by which the painted board is rotated, or
// points would no longer match their cells.
QPointF ludoQuarterTurn(QPointF point, int turns)
{
    QPointF p = point;
    for (int i = 0; i < mod(turns, 4); ++i)
        p = QPointF(kLudoGrid - p.y(), p.x());
    return p;
}

double ludoQuarterTurnDegrees(int turns)
{
    return 90.0 * mod(turns, 4);
}

}  // namespace kv::games
