#pragma once

#include <QByteArray>
#include <QJsonObject>

namespace kv::room {

// One data packet of the room: a JSON object as UTF-8, always with "type".
struct RoomDataMessage {
    QJsonObject object;

    // Strict: malformed UTF-8, text that is not JSON or JSON that is not an object throw
    // RoomMessageError.
    [[nodiscard]] static RoomDataMessage decode(const QByteArray& payload);
    [[nodiscard]] QByteArray encode() const;
};

}  // namespace kv::room
