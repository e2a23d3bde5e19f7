#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace kv::room {

// A "mic_state" message: who speaks, who waits, how long the turn has left.
struct MicState {
    std::optional<QString> primary;
    QStringList coSpeakers;
    QStringList queue;
    std::optional<int> remaining;
    std::optional<int> activeLimit;

    // Absent or null keys take their empty value; a key of another type throws RoomMessageError.
    [[nodiscard]] static MicState fromJson(const QJsonObject& o);
};

}  // namespace kv::room
