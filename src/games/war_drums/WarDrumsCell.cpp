/*
 * Turns the snapshot's board list into a complete, ordered cell list. It starts from 42 hidden
 * cells and overwrites those with a usable entry, so cell n is at index n - 1 whatever the input.
 */
#include "games/war_drums/WarDrumsCell.h"

#include <QJsonObject>

#include <cmath>

namespace kv::games {

std::optional<int> WarDrumsCell::cellNumber(const QJsonValue& v)
{
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    // The range is checked while still a double, so the cast below cannot overflow.
    if (!std::isfinite(d) || d != std::trunc(d) || d < 1 || d > kCount)
        return std::nullopt;
    return int(d);
}

QList<WarDrumsCell> WarDrumsCell::readBoard(const QJsonArray& board)
{
    QList<WarDrumsCell> cells;
    cells.reserve(kCount);
    for (int n = 1; n <= kCount; ++n)
        cells.append(WarDrumsCell{n, false, std::nullopt});
    bool seen[kCount] = {};
    for (const QJsonValue& entry : board) {
        if (!entry.isObject())
            continue;
        const QJsonObject o = entry.toObject();
        const auto n = cellNumber(o.value(QLatin1String("cell")));
        // Marking happens only after this test, so a dropped entry does not block a later good one
        // for the same cell.
        if (!n || seen[*n - 1])
            continue;
        seen[*n - 1] = true;
        WarDrumsCell& c = cells[*n - 1];
        // Only a JSON true reveals; 1 or "true" leaves the cell hidden.
        c.revealed = o.value(QLatin1String("revealed")) == QJsonValue(true);
        const QJsonValue id = o.value(QLatin1String("weaponId"));
        // Ids are short; anything longer is not one of ours.
        if (id.isString() && id.toString().size() <= 16)
            c.weaponId = id.toString();
    }
    return cells;
}

}  // namespace kv::games
