#pragma once

#include "core/async/Scope.h"
#include "room/sfu/SfuTypes.h"

#include <memory>

namespace kv::room::sfu {

class Room;

// Makes the room of each connect. The default makes rooms that talk to a real signal
// server; tests put an in-memory hub in its place.
class RoomFactory {
public:
    virtual ~RoomFactory();
    [[nodiscard]] virtual std::unique_ptr<Room> createRoom(const RoomOptions& options = {}) = 0;
};

extern const core::Provider<RoomFactory> roomFactoryProvider;

}  // namespace kv::room::sfu
