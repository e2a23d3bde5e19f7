#pragma once

#include "room/RoomEnums.h"

#include <QJsonObject>

namespace kv::room {

// What the classifier made of a received message: its kind and the copy the handlers get
// (empty for reject).
struct IncomingMessage {
    IncomingKind kind = IncomingKind::reject;
    QJsonObject map;
};

}  // namespace kv::room
