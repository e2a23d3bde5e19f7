/*
 * Picks the message key for a refusal by exact comparison, case included, so "Locked" falls
 * through to the general message.
 */
#include "admin/SelfPasswordChange.h"

namespace kv::admin {

QString selfPasswordReasonKey(const std::optional<QString>& reason)
{
    // Tested first, because the comparisons below dereference the optional.
    if (!reason)
        return QStringLiteral("self_pw_failed");
    if (*reason == QLatin1String("wrong_old_password"))
        return QStringLiteral("self_pw_wrong_old");
    if (*reason == QLatin1String("locked"))
        return QStringLiteral("self_pw_locked");
    if (*reason == QLatin1String("weak_password"))
        return QStringLiteral("self_pw_weak_server");
    if (*reason == QLatin1String("same_password"))
        return QStringLiteral("self_pw_same");
    if (*reason == QLatin1String("not_supported"))
        return QStringLiteral("self_pw_not_supported");
    return QStringLiteral("self_pw_failed");
}

}  // namespace kv::admin
