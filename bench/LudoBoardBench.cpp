// The ludo board: one frame of the whole board with sixteen pawns while one of them glides to
// its next cell, against blitting the cached board picture alone. The board's still drawing is
// made once per size and turn, so a frame costs the blit plus the pawns. Debug+ASan build, shared
// machine: a frame with a glide 2.0 ms CPU against 0.012 ms for the cached picture alone.
#include "BenchApplication.h"

#include "games/ludo/LudoBoard.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using kv::games::LudoBoard;
using kv::games::LudoBoardInputs;
using kv::games::LudoPiece;

LudoBoardInputs sixteenPawns(int step)
{
    LudoBoardInputs in;
    for (int seat = 0; seat < 4; ++seat) {
        in.coloursInUse.insert(seat);
        for (int piece = 0; piece < 4; ++piece)
            in.pieces.append(LudoPiece{seat, seat, piece, piece == 0 ? (seat * 13 + step) % 50 : -1});
    }
    in.mySeat = 0;
    in.turnColour = 0;
    return in;
}

void BM_LudoBoardFrameWithAGlide(benchmark::State& state)
{
    kv::bench::application();
    LudoBoard board;
    board.resize(360, 360);
    board.setInputs(sixteenPawns(0));
    QImage target(360, 360, QImage::Format_ARGB32_Premultiplied);
    int step = 1;
    for (auto _ : state) {
        // One pawn moves on: its glide starts, and the frame draws the board and every pawn.
        board.setInputs(sixteenPawns(step++));
        board.render(&target);
    }
}
BENCHMARK(BM_LudoBoardFrameWithAGlide);

void BM_LudoBoardCachedPictureAlone(benchmark::State& state)
{
    kv::bench::application();
    LudoBoard board;
    board.resize(360, 360);
    board.setInputs(sixteenPawns(0));
    QImage target(360, 360, QImage::Format_ARGB32_Premultiplied);
    board.render(&target);  // the still drawing, made once
    const QImage cached = target.copy();
    for (auto _ : state) {
        QPainter p(&target);
        p.drawImage(0, 0, cached);
    }
}
BENCHMARK(BM_LudoBoardCachedPictureAlone);

}  // namespace
