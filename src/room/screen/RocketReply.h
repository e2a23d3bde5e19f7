#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace kv::room {

// The rocket fire and status answers as the room page reads them. Server numbers are clamped
// to 0..INT_MAX before they become integers (NaN counts 0), so no answer is undefined behaviour.
struct RocketReply final {
    struct Fire {
        bool ok = false;
        std::optional<int> rockets;  // on success, when the answer carries a number
        QString messageKey;          // on failure: the text's key
        int minutes = 0;             // for "rocket_cooldown": ceil(cooldownMs / 60000)
    };
    struct Status {
        int rockets = 0;
        std::optional<qint64> boostUntilMs;
    };

    static Fire readFire(const QJsonObject& reply);
    static Status readStatus(const QJsonObject& reply);
    // A number clamped to 0..INT_MAX; none when the value is not a number.
    static std::optional<int> count(const QJsonValue& value);
};

}  // namespace kv::room
