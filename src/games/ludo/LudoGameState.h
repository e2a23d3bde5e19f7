#pragma once

#include "games/ludo/GameTurn.h"
#include "games/ludo/LudoSeat.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kv::games {

// The ludo parts of a game snapshot, read with their defaults. A colour used by two seats is
// kept by the first only.
struct LudoGameState {
    QString status = QStringLiteral("lobby");
    QList<LudoSeat> seats;
    std::optional<GameTurn> turn;
    QString policy = QStringLiteral("first");
    QStringList ranking;

    [[nodiscard]] static LudoGameState fromJson(const QJsonObject& snapshot);
    // The seat of a uid, or none.
    [[nodiscard]] std::optional<int> seatOf(const QString& uid) const;
    // The colour of the seat in turn, or none.
    [[nodiscard]] std::optional<int> turnColour() const;
};

}  // namespace kv::games
