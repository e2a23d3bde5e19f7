#pragma once

#include <QString>

#include <chrono>
#include <optional>

namespace kv::games {

// What the games need of the room page that hosts them. The room screen implements it (or
// hands an adapter over its session controller) when it creates its RoomGames.
class GameRoomHost {
public:
    virtual ~GameRoomHost() = default;
    [[nodiscard]] virtual QString gameRoomId() const = 0;
    // My role is a staff role, or I hold the room permission "game.start".
    [[nodiscard]] virtual bool canStartGames() const = 0;
    // The member's picture address, as the room session knows it.
    [[nodiscard]] virtual std::optional<QString> avatarOf(const QString& uid) const = 0;
    // A snack bar over the room with the text for the given time.
    virtual void showGameSnack(const QString& text, std::chrono::milliseconds duration) = 0;
};

}  // namespace kv::games
