#pragma once

#include "room/RoomEnums.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace kv::room {

// One "cam" room message as the receiver reads it: the sender the classifier stamped, the
// sub-type and, for "started", the announced mode.
struct CamMessage {
    enum class Sub { started, stopped, viewers, watchReq, watchApprove, watchDeny, viewJoin, viewLeave, kick };

    QString sender;
    Sub sub = Sub::stopped;
    // "started" only: request when "mode" is the text "request", open for anything else.
    CamAccessMode mode = CamAccessMode::open;

    // None for a map without a non-empty text "senderId" or without a known "sub" (exact text).
    [[nodiscard]] static std::optional<CamMessage> read(const QJsonObject& map);

    // The wire text of a sub-type.
    [[nodiscard]] static QString subText(Sub sub);
    // {"type": "cam", "sub": ...}: what the sender writes, and nothing else.
    [[nodiscard]] static QJsonObject make(Sub sub);
    [[nodiscard]] static QJsonObject started(CamAccessMode mode);
    [[nodiscard]] static QJsonObject viewers(const QStringList& names);
};

}  // namespace kv::room
