/*
 * Finds a participant of the session's room by identity, the local one first and then the remote
 * ones, and returns either kind as the common base type.
 */
#include "room/screen/FindRoomParticipant.h"

#include "room/RoomSessionController.h"
#include "room/sfu/LocalParticipant.h"
#include "room/sfu/RemoteParticipant.h"
#include "room/sfu/Room.h"

namespace kv::room {

sfu::Participant* findRoomParticipant(const RoomSessionController& session, const QString& identity)
{
    sfu::Room* room = session.room();
    // An empty identity is refused here, so it cannot match a local participant whose own identity
    // is empty.
    if (!room || identity.isEmpty())
        return nullptr;
    if (sfu::Participant* local = room->localParticipant(); local && local->identity() == identity)
        return local;
    return room->remoteParticipant(identity);
}

}  // namespace kv::room
