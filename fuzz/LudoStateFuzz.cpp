// Any bytes as a ludo snapshot or a move event: the state, seat and move readers give values
// the board can draw, and every piece they give lands on the board.
#include "games/ludo/LudoGameState.h"
#include "games/ludo/LudoGeometry.h"
#include "games/ludo/LudoMove.h"

#include <QJsonDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace kv::games;

namespace {
void onBoard(int colour, int piece, int progress)
{
    const QPointF p = ludoCellCenter(colour, piece, progress);
    if (!(p.x() >= 0 && p.x() <= 15 && p.y() >= 0 && p.y() <= 15))
        std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QJsonObject o = QJsonDocument::fromJson(input).object();
    const LudoGameState state = LudoGameState::fromJson(o);
    for (const LudoSeat& seat : state.seats) {
        if (seat.pieces.size() != 4 || (seat.colour && (*seat.colour < 0 || *seat.colour > 3)))
            std::abort();
        for (int i = 0; i < 4; ++i) {
            if (seat.pieces[i] < -1 || seat.pieces[i] > 56)
                std::abort();
            onBoard(seat.colour.value_or(0), i, seat.pieces[i]);
        }
    }
    if (state.turn) {
        if (state.turn->seat >= state.seats.size())
            std::abort();
        for (int p : state.turn->legal)
            if (p < 0 || p > 3)
                std::abort();
    }
    (void)state.turnColour();
    if (const auto move = LudoMove::fromJson(o.value(QLatin1String("data")).toObject())) {
        const QList<int> steps = move->steps();
        if (steps.size() > 57)
            std::abort();
        for (int s : steps)
            onBoard(move->seat, move->piece, s);
    }
    // Raw numbers straight into the geometry.
    if (size >= 12) {
        int v[3];
        memcpy(v, data, sizeof v);
        onBoard(v[0], v[1], v[2]);
    }
    return 0;
}
