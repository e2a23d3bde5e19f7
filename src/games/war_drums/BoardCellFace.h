#pragma once

#include <QString>

#include <optional>

namespace kv::games {

// The face printed on a board cell: cells 1..24 their number, 25..42 an emoji.
struct BoardCellFace {
    std::optional<int> number;
    QString emoji;

    [[nodiscard]] bool isNumber() const { return number.has_value(); }
    [[nodiscard]] QString text() const { return number ? QString::number(*number) : emoji; }

    // Entry (n - 1) mod 42 of the face list, never negative, for any n.
    [[nodiscard]] static BoardCellFace forCell(int n);
};

}  // namespace kv::games
