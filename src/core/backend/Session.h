#pragma once

#include "core/backend/AuthUser.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace kv::core::backend {

// One backend session. Holds secrets: never log it or any of its tokens.
struct Session {
    // A session counts as expired from this long before its expiry time.
    static constexpr qint64 kEarlyExpirySecs = 30;

    QString accessToken;
    QString tokenType;
    qint64 expiresIn = 0;
    qint64 expiresAt = 0;  // seconds since the epoch
    QString refreshToken;
    AuthUser user;

    // None without a text access token or without a user. expires_at is taken as sent, else
    // computed from expires_in and nowSecs; with neither the session counts as expired.
    [[nodiscard]] static std::optional<Session> fromJson(const QJsonObject& o, qint64 nowSecs);
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] bool isExpired(qint64 nowSecs) const { return nowSecs >= expiresAt - kEarlyExpirySecs; }
};

}  // namespace kv::core::backend
