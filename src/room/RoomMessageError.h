#pragma once

#include <stdexcept>
#include <string>

namespace kv::room {

// A room message that cannot be read: bad UTF-8, not a JSON object, a key of the wrong type.
// The reader drops the packet.
class RoomMessageError final : public std::runtime_error {
public:
    explicit RoomMessageError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace kv::room
