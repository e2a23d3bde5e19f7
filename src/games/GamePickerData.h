#pragma once

#include <QJsonObject>
#include <QList>

#include <optional>

namespace kv::games {

// The picker's input: the offered games of the three kinds in the server's order, the running
// game, and whether I may start, join and close games.
struct GamePickerData {
    QList<QJsonObject> games;
    std::optional<QJsonObject> active;
    bool canStart = false;

    [[nodiscard]] static GamePickerData fromStatus(const QJsonObject& status, bool canStart);
    [[nodiscard]] static bool isKnownKind(const QString& kind);
};

}  // namespace kv::games
