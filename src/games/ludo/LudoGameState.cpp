/*
 * Builds the game state from a snapshot, keeping the defaults where a part is missing or has the
 * wrong type. Seats are read before the turn, since their number bounds the turn's seat, and the
 * lookups afterwards work on positions in that list.
 */
#include "games/ludo/LudoGameState.h"

#include "games/ludo/LudoLog.h"

#include <QJsonArray>

namespace kv::games {

LudoGameState LudoGameState::fromJson(const QJsonObject& snapshot)
{
    LudoGameState state;
    const QJsonValue status = snapshot.value(QLatin1String("status"));
    if (status.isString())
        state.status = status.toString();
    const QJsonValue policy = snapshot.value(QLatin1String("policy"));
    if (policy.isString() && !policy.toString().isEmpty())
        state.policy = policy.toString();
    // One flag for each colour 0..3; a seat's colour is used as the index and so must lie in that
    // range.
    bool used[4] = {false, false, false, false};
    for (const QJsonValue& v : snapshot.value(QLatin1String("seats")).toArray()) {
        LudoSeat seat = LudoSeat::fromJson(v);
        if (seat.colour) {
            if (used[*seat.colour]) {
                qCInfo(lcLudo) << "[ludo] colour used twice; the later seat shows no pawns";
                seat.colour.reset();
            } else {
                used[*seat.colour] = true;
            }
        }
        // Added even when its colour was taken away, because a seat is known by its position and
        // skipping one would shift those after it.
        state.seats.append(seat);
    }
    const QJsonValue turn = snapshot.value(QLatin1String("turn"));
    if (turn.isObject())
        state.turn = GameTurn::fromJson(turn.toObject(), int(state.seats.size()));
    // A missing result or ranking reads as an empty object or array, so the loop simply does not
    // run.
    for (const QJsonValue& v : snapshot.value(QLatin1String("result")).toObject().value(QLatin1String("ranking")).toArray())
        if (v.isString())
            state.ranking.append(v.toString());
    return state;
}

std::optional<int> LudoGameState::seatOf(const QString& uid) const
{
    for (int i = 0; i < seats.size(); ++i)
        if (seats[i].uid == uid)
            return i;
    return std::nullopt;
}

std::optional<int> LudoGameState::turnColour() const
{
    // Seat -1 stands for no valid seat and must not be used as an index. A seat without a colour
    // also gives none.
    if (!turn || turn->seat < 0 || turn->seat >= seats.size())
        return std::nullopt;
    return seats[turn->seat].colour;
}

}  // namespace kv::games
