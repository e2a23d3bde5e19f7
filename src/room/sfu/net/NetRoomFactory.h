#pragma once

#include "room/sfu/RoomFactory.h"

namespace kv::room::sfu {

class NetRoomFactory final : public RoomFactory {
public:
    [[nodiscard]] std::unique_ptr<Room> createRoom(const RoomOptions& options = {}) override;
};

}  // namespace kv::room::sfu
