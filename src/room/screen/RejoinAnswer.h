#pragma once

#include <QJsonObject>
#include <QSet>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace kv::room {

// What the room takes from a rejoin answer; values of another type read as absent.
struct RejoinAnswer {
    std::optional<QString> url;
    std::optional<QString> token;
    std::optional<QString> role;
    std::optional<QString> colorKey;
    QSet<QString> permissions;  // empty unless a list
    std::optional<QVariantMap> nowPlaying;

    [[nodiscard]] bool canConnect() const { return url && token && !token->isEmpty(); }
    [[nodiscard]] static RejoinAnswer fromJson(const QJsonObject& answer);
};

}  // namespace kv::room
