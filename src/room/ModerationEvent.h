#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace kv::room {

// A "moderation" message of the server.
struct ModerationEvent {
    QString action;
    std::optional<QString> targetUid;
    QString byName;      // empty when absent
    QString targetName;  // empty when absent
    std::optional<QString> colorKey;
    std::optional<QString> role;
    QStringList permissions;
    std::optional<QString> feature;
    QString text;  // empty when absent

    // Absent or null keys are empty; a key of another type throws RoomMessageError.
    [[nodiscard]] static ModerationEvent fromJson(const QJsonObject& o);
};

}  // namespace kv::room
