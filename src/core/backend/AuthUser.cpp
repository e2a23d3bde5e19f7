#include "core/backend/AuthUser.h"

namespace kv::core::backend {

std::optional<AuthUser> AuthUser::fromJson(const QJsonObject& o)
{
    const QJsonValue id = o.value(QLatin1String("id"));
    if (!id.isString() || id.toString().isEmpty())
        return std::nullopt;
    AuthUser u;
    u.id = id.toString();
    u.aud = o.value(QLatin1String("aud")).toString();
    u.role = o.value(QLatin1String("role")).toString();
    u.isAnonymous = o.value(QLatin1String("is_anonymous")).toBool(false);
    u.appMetadata = o.value(QLatin1String("app_metadata")).toObject();
    u.userMetadata = o.value(QLatin1String("user_metadata")).toObject();
    u.createdAt = o.value(QLatin1String("created_at")).toString();
    return u;
}

QJsonObject AuthUser::toJson() const
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("aud"), aud},
                       {QStringLiteral("role"), role},
                       {QStringLiteral("is_anonymous"), isAnonymous},
                       {QStringLiteral("app_metadata"), appMetadata},
                       {QStringLiteral("user_metadata"), userMetadata},
                       {QStringLiteral("created_at"), createdAt}};
}

}  // namespace kv::core::backend
