#pragma once

namespace kv::games {

// One pawn as the board draws it: whose seat, which colour, which of the four, how far.
struct LudoPiece {
    int seat = 0;
    int colour = 0;
    int piece = 0;
    int progress = -1;
    friend bool operator==(const LudoPiece&, const LudoPiece&) = default;
};

}  // namespace kv::games
