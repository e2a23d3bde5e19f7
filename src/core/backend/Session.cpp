/*
 * Converts a session between JSON and the Session struct: fromJson refuses an object that lacks an
 * essential part, and toJson writes the same keys it reads.
 */
#include "core/backend/Session.h"

#include <cmath>

namespace kv::core::backend {

namespace {
// Gives none for a non-number, a negative or anything above 1e15, a bound below 2^53, so accepted
// whole numbers survive toJson's double unchanged. A fraction is cut off: 3599.9 becomes 3599.
std::optional<qint64> wholeNumber(const QJsonValue& v)
{
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    if (!std::isfinite(d) || d < 0 || d > 1e15)
        return std::nullopt;
    return qint64(d);
}
}  // namespace

std::optional<Session> Session::fromJson(const QJsonObject& o, qint64 nowSecs)
{
    const QJsonValue access = o.value(QLatin1String("access_token"));
    if (!access.isString() || access.toString().isEmpty())
        return std::nullopt;
    auto user = AuthUser::fromJson(o.value(QLatin1String("user")).toObject());
    if (!user)
        return std::nullopt;
    Session s;
    s.accessToken = access.toString();
    s.tokenType = o.value(QLatin1String("token_type")).toString(QStringLiteral("bearer"));
    s.refreshToken = o.value(QLatin1String("refresh_token")).toString();
    s.expiresIn = wholeNumber(o.value(QLatin1String("expires_in"))).value_or(0);
    // A sent expires_at wins, even 0. Otherwise, nowSecs 1000 with expires_in 3600 gives 4600, and
    // isExpired turns true at 4570.
    if (auto at = wholeNumber(o.value(QLatin1String("expires_at"))))
        s.expiresAt = *at;
    else if (s.expiresIn > 0)
        s.expiresAt = nowSecs + s.expiresIn;
    s.user = std::move(*user);
    return s;
}

QJsonObject Session::toJson() const
{
    return QJsonObject{{QStringLiteral("access_token"), accessToken},
                       {QStringLiteral("token_type"), tokenType},
                       {QStringLiteral("expires_in"), double(expiresIn)},
                       {QStringLiteral("expires_at"), double(expiresAt)},
                       {QStringLiteral("refresh_token"), refreshToken},
                       {QStringLiteral("user"), user.toJson()}};
}

}  // namespace kv::core::backend
