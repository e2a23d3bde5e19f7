#pragma once

#include "games/war_drums/WarDrumsTurn.h"
#include "games/war_drums/WarDrumsCell.h"
#include "games/war_drums/WarDrumsTeam.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace kv::games {

// The war drums snapshot as the page reads it.
struct WarDrumsGameState {
    QString status = QStringLiteral("lobby");  // "lobby", "playing", "ended"
    WarDrumsTeam red;
    WarDrumsTeam blue;
    QList<WarDrumsCell> board;  // always 42
    std::optional<WarDrumsTurn> turn;
    bool paused = false;
    std::optional<QString> winner;  // "red" or "blue"
    std::optional<QString> reason;  // "host_ended"

    [[nodiscard]] static WarDrumsGameState fromJson(const QJsonObject& snapshot);
    [[nodiscard]] const WarDrumsTeam* teamOf(const QString& key) const;
};

}  // namespace kv::games
