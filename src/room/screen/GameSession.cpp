/*
 * Remembers which room the open game belongs to and whether it is in front, and emits changed()
 * after each write.
 */
#include "room/screen/GameSession.h"

namespace kv::room {

const core::Provider<GameSession> gameSessionProvider{"gameSession",
                                                      [](core::Scope&) { return std::make_unique<GameSession>(); }};

void GameSession::endIfRoom(const QString& roomId)
{
    // An empty m_roomId never equals a room id, so without a session nothing is emitted.
    if (m_roomId != roomId)
        return;
    m_roomId.reset();
    m_inFront = false;
    Q_EMIT changed();
}

void GameSession::setGame(std::optional<QString> roomId, bool inFront)
{
    m_roomId = std::move(roomId);
    // Reads m_roomId because the parameter has been moved from; without a room the game cannot be
    // in front.
    m_inFront = m_roomId.has_value() && inFront;
    Q_EMIT changed();
}

}  // namespace kv::room
