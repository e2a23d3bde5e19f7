#pragma once

#include <QJsonArray>
#include <QList>
#include <QString>

#include <optional>

namespace kv::games {

// One cell of the war drums board as the snapshot's "board" list carries it.
struct WarDrumsCell {
    static constexpr int kCount = 42;

    int cell = 0;  // 1..42
    bool revealed = false;
    std::optional<QString> weaponId;

    // Always 42 cells in order: a missing one is hidden with no weapon, the first entry of a
    // repeated number wins, and entries whose "cell" is not a whole number in 1..42 are dropped.
    [[nodiscard]] static QList<WarDrumsCell> readBoard(const QJsonArray& board);
    // A "cell" value as a cell number: a whole JSON number in 1..42, else none.
    [[nodiscard]] static std::optional<int> cellNumber(const QJsonValue& v);

    friend bool operator==(const WarDrumsCell&, const WarDrumsCell&) = default;
};

}  // namespace kv::games
