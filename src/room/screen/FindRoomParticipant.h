#pragma once

#include <QString>

namespace kv::room {

namespace sfu {
class Participant;
}

class RoomSessionController;

// The local participant when the identity is mine, else the remote one of that identity in the
// SFU room; none otherwise (also while there is no SFU room).
[[nodiscard]] sfu::Participant* findRoomParticipant(const RoomSessionController& session, const QString& identity);

}  // namespace kv::room
