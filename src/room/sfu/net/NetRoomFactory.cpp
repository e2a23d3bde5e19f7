#include "room/sfu/net/NetRoomFactory.h"

#include "room/sfu/net/NetRoom.h"

namespace kv::room::sfu {

std::unique_ptr<Room> NetRoomFactory::createRoom(const RoomOptions& options)
{
    return std::make_unique<NetRoom>(options);
}

}  // namespace kv::room::sfu
