#pragma once

#include <QByteArray>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace kv::room::sfu {
class LocalParticipant;
}

namespace kv::room {

// Every packet this client sends leaves here: reliable or lossy, to the listed identities or
// (none) to every member.
QCoro::Task<> publishRoomData(sfu::LocalParticipant& local, QByteArray bytes, bool reliable,
                              std::optional<QStringList> destinations = std::nullopt);

}  // namespace kv::room
