#pragma once

#include "core/async/Scope.h"

#include <QObject>
#include <QString>

#include <optional>

namespace kv::room {

// The app's one open game as the room page asks about it; the games part fills it in.
class GameSession final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    [[nodiscard]] bool isGameInFront() const { return m_inFront; }
    // Ends the session when it belongs to the room.
    void endIfRoom(const QString& roomId);
    // For the games part (and tests): a game of a room in front or minimised.
    void setGame(std::optional<QString> roomId, bool inFront);
    [[nodiscard]] const std::optional<QString>& roomId() const { return m_roomId; }

Q_SIGNALS:
    void changed();

private:
    std::optional<QString> m_roomId;
    bool m_inFront = false;
};

extern const core::Provider<GameSession> gameSessionProvider;

}  // namespace kv::room
