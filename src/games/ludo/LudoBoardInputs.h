#pragma once

#include "games/ludo/LudoPiece.h"

#include <QList>
#include <QSet>

#include <optional>

namespace kv::games {

// What the page hands the board on every rebuild.
struct LudoBoardInputs {
    QList<LudoPiece> pieces;
    int quarterTurns = 0;
    QSet<int> coloursInUse;
    std::optional<int> mySeat;
    QSet<int> myLegal;  // empty unless I may move now
    std::optional<int> turnColour;
    friend bool operator==(const LudoBoardInputs&, const LudoBoardInputs&) = default;
};

}  // namespace kv::games
