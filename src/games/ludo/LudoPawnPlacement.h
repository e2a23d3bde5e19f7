#pragma once

#include "games/ludo/LudoBoardInputs.h"

#include <QList>
#include <QPointF>
#include <QString>

namespace kv::games {

// Where and how one pawn is drawn.
struct LudoPawnPlace {
    LudoPiece piece;
    QPointF centre;  // grid units, already turned
    double scale = 1.0;
    int drawKey = 0;  // 2 my movable pawn, 1 the colour in turn, 0 the rest
    bool movable = false;
    QString key;  // "p" + seat + "_" + piece
};

// The pawns in draw order (low to high, input order kept among equals): pieces sharing a track
// or home-column cell fan out around it; yard and finished pieces never do.
[[nodiscard]] QList<LudoPawnPlace> ludoPawnPlaces(const LudoBoardInputs& inputs);

[[nodiscard]] QString ludoPawnKey(int seat, int piece);

}  // namespace kv::games
