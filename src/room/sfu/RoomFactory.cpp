/*
 * Supplies the default RoomFactory as a NetRoomFactory, built from the media devices of the same
 * scope and a test-media switch.
 */
#include "room/sfu/RoomFactory.h"

#include "room/sfu/Room.h"
#include "room/sfu/MediaDevicesProvider.h"
#include "room/sfu/media/SystemMediaDevices.h"
#include "room/sfu/net/NetRoomFactory.h"

namespace kv::room::sfu {

RoomFactory::~RoomFactory() = default;

const core::Provider<RoomFactory> roomFactoryProvider{
    "roomFactory", [](core::Scope& scope) -> std::unique_ptr<RoomFactory> {
        // Null when the provider holds another implementation of the devices; the factory then
        // receives that null.
        auto* devices = dynamic_cast<media::SystemMediaDevices*>(&scope.read(mediaDevicesProvider));
        // Read once, when the app's scope first makes its rooms.
        const bool testMedia = qEnvironmentVariableIntValue("KV_TEST_MEDIA") == 1;
        return std::make_unique<NetRoomFactory>(devices, testMedia);
    }};

}  // namespace kv::room::sfu
