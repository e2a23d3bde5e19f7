#include "room/sfu/net/NetRoomFactory.h"

#include "room/sfu/net/NetRoom.h"

namespace kv::room::sfu {

std::unique_ptr<Room> NetRoomFactory::createRoom(const RoomOptions& options)
{
    auto room = std::make_unique<NetRoom>(options);
    if (m_devices)
        room->followDevices(m_devices);
    return room;
}

}  // namespace kv::room::sfu
