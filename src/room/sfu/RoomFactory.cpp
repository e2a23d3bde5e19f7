#include "room/sfu/RoomFactory.h"

#include "room/sfu/Room.h"
#include "room/sfu/net/NetRoomFactory.h"

namespace kv::room::sfu {

RoomFactory::~RoomFactory() = default;

const core::Provider<RoomFactory> roomFactoryProvider{
    "roomFactory", [](core::Scope&) -> std::unique_ptr<RoomFactory> { return std::make_unique<NetRoomFactory>(); }};

}  // namespace kv::room::sfu
