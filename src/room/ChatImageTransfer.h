#pragma once

#include <QPointer>

namespace kv::room::sfu {
class Room;
}

namespace kv::room {

// Chat pictures over the room's "chat_img" byte streams. For now it only owns the handler on
// the room (so a later room never inherits an old one); incoming pictures are dropped.
class ChatImageTransfer final {
public:
    static constexpr const char* kTopic = "chat_img";

    // Removes any earlier handler and registers one on this room; a failure is logged.
    void attach(sfu::Room& room);
    // Unregisters the handler and releases what was received.
    void detach();

    [[nodiscard]] bool attached() const { return !m_room.isNull(); }

private:
    QPointer<sfu::Room> m_room;
};

}  // namespace kv::room
