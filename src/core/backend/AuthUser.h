#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace kv::core::backend {

// The backend's user record as the auth server sends it.
struct AuthUser {
    QString id;
    QString aud;
    QString role;
    bool isAnonymous = false;
    QJsonObject appMetadata;
    QJsonObject userMetadata;
    QString createdAt;

    // None when the object has no text "id".
    [[nodiscard]] static std::optional<AuthUser> fromJson(const QJsonObject& o);
    [[nodiscard]] QJsonObject toJson() const;
};

}  // namespace kv::core::backend
