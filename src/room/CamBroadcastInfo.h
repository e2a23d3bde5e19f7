#pragma once

#include "room/RoomEnums.h"

namespace kv::room {

// What this client knows of one member's live camera: the mode it announced.
struct CamBroadcastInfo {
    CamAccessMode mode = CamAccessMode::open;

    friend bool operator==(const CamBroadcastInfo&, const CamBroadcastInfo&) = default;
};

}  // namespace kv::room
