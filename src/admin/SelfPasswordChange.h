#pragma once

#include <QString>

#include <optional>

namespace kv::admin {

// What the own-password dialog gives: both texts exactly as typed.
struct SelfPasswordChange {
    QString oldPassword;
    QString newPassword;
};

// The message key for the server's reason of a refused change ("self_pw_failed" for anything
// unknown, none, or "network").
[[nodiscard]] QString selfPasswordReasonKey(const std::optional<QString>& reason);

}  // namespace kv::admin
