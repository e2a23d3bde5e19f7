#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace kv::room::sfu {
class LocalParticipant;
}

namespace kv::room {

// One data packet of the room: a JSON object as UTF-8, always with "type".
struct RoomDataMessage {
    QJsonObject object;

    // Strict: malformed UTF-8, text that is not JSON or JSON that is not an object throw
    // RoomMessageError.
    [[nodiscard]] static RoomDataMessage decode(const QByteArray& payload);
    [[nodiscard]] QByteArray encode() const;
};

// Every packet this client sends leaves here: reliable or lossy, to the listed identities or
// (none) to every member.
QCoro::Task<> publishRoomData(sfu::LocalParticipant& local, QByteArray bytes, bool reliable,
                              std::optional<QStringList> destinations = std::nullopt);

}  // namespace kv::room
