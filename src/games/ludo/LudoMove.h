#pragma once

#include <QJsonObject>
#include <QList>
#include <QPair>

#include <optional>

namespace kv::games {

// A "moved" event's data: one pawn from "from" to "to", with the pawns it sent home.
struct LudoMove {
    int seat = 0;
    int piece = 0;
    int from = -1;  // held to -1..56
    int to = -1;    // held to -1..56
    QList<QPair<int, int>> captured;  // (seat, piece)
    bool reachedHome = false;

    // None when seat or piece is not a whole number; progress is held to the board.
    [[nodiscard]] static std::optional<LudoMove> fromJson(const QJsonObject& data);
    // The progress values to show one after another: [to] from the yard, else from + 1 .. to.
    [[nodiscard]] QList<int> steps() const;
};

}  // namespace kv::games
