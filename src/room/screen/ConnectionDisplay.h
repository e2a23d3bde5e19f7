#pragma once

#include "room/RoomEnums.h"

namespace kv::room {

// How the page shows the connection: the reconnect banner and the full-screen layer.
enum class ConnectionDisplay { none, reconnecting, failed, lost };

// First match: reconnecting or net down while connected; error; idle after the first
// connection; anything else none.
[[nodiscard]] inline ConnectionDisplay connectionDisplay(RoomConnState state, bool reconnecting, bool netDown,
                                                         bool connectedOnce)
{
    if (reconnecting || (netDown && state == RoomConnState::connected))
        return ConnectionDisplay::reconnecting;
    if (state == RoomConnState::error)
        return ConnectionDisplay::failed;
    if (state == RoomConnState::idle && connectedOnce)
        return ConnectionDisplay::lost;
    return ConnectionDisplay::none;
}

}  // namespace kv::room
