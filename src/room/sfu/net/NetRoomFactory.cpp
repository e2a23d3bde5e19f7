/*
 * Settles a new room's media sources before handing it out, so they are in place ahead of any
 * connect.
 */
#include "room/sfu/net/NetRoomFactory.h"

#include "room/sfu/net/NetRoom.h"

namespace kv::room::sfu {

std::unique_ptr<Room> NetRoomFactory::createRoom(const RoomOptions& options)
{
    auto room = std::make_unique<NetRoom>(options);
    if (m_testMedia) {
        // Test rooms return before followDevices, so chosen devices are not followed there.
        media::MediaSetup setup;
        setup.microphone = media::CaptureSource::test();
        setup.camera = media::CaptureSource::test();
        room->setMediaSetup(setup);
        return room;
    }
    if (m_devices)
        room->followDevices(m_devices);
    return room;
}

}  // namespace kv::room::sfu
