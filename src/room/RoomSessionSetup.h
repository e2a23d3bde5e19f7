#pragma once

#include <memory>

namespace kv::core {
class RoomJoinInfo;
class Scope;
struct AppSettings;
}  // namespace kv::core

namespace kv::room {

class RoomSessionController;

// A session on the process's services, its profile filled from the join record and the
// settings, as the room page starts it.
[[nodiscard]] std::unique_ptr<RoomSessionController> makeRoomSession(core::Scope& scope,
                                                                     const core::RoomJoinInfo& join,
                                                                     const core::AppSettings& settings);

}  // namespace kv::room
