#pragma once

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QtGlobal>

#include <array>

// The fixed geometry of the 15 x 15 ludo board. Cells are {row, column}, row 0 at the top;
// points are grid units (x, y), one cell per unit. Qt Core only: the state fuzzer links it.
namespace kv::games {

struct LudoCell {
    int row = 0;
    int column = 0;
    friend bool operator==(const LudoCell&, const LudoCell&) = default;
};

inline constexpr int kLudoGrid = 15;
inline constexpr int kLudoTrackLength = 52;
inline constexpr int kLudoFinished = 56;

// Index = the seat's "color": red, green, yellow, blue (ARGB, as QRgb).
inline constexpr std::array<quint32, 4> ludoColors = {0xFFE53935, 0xFF43A047, 0xFFFBC02D, 0xFF1E88E5};

// Top-left cell of each colour's 6 x 6 yard.
extern const std::array<LudoCell, 4> ludoYardCorners;
// Slot points of the four pieces inside a yard, added to (corner column, corner row).
extern const std::array<QPointF, 4> ludoYardSlots;
// One clockwise lap, index 0 next to the red yard; colour k starts at 13 k.
extern const std::array<LudoCell, kLudoTrackLength> ludoTrack;
// Track indexes that carry a painted star.
extern const std::array<int, 8> ludoStarCells;
// Five cells per colour, from the track side towards the centre.
extern const std::array<std::array<LudoCell, 5>, 4> ludoHomeColumns;

[[nodiscard]] bool ludoIsStarCell(int trackIndex);
[[nodiscard]] int ludoStartIndex(int colour);
// Track index of a progress 0..50 of a colour (never negative).
[[nodiscard]] int ludoTrackIndex(int colour, int progress);
[[nodiscard]] QPointF ludoCellCentre(LudoCell cell);

// Where a piece stands, in grid units. Any colour, piece and progress gives a point on the
// board: the colour is taken mod 4 and the piece index held to 0..3.
[[nodiscard]] QPointF ludoCellCenter(int colour, int pieceIndex, int progress);

// One clockwise quarter turn about the board centre, `turns` times (taken mod 4); the painter
// turns its canvas the same way.
[[nodiscard]] QPointF ludoQuarterTurn(QPointF point, int turns);
// The painter's canvas angle in degrees for the same turns.
[[nodiscard]] double ludoQuarterTurnDegrees(int turns);

}  // namespace kv::games
