#include "room/screen/RocketApi.h"

#include "core/api/ApiClient.h"
#include "core/i18n/Translator.h"

#include <cmath>

namespace kv::room {

using core::ApiClient;

QCoro::Task<QJsonObject> RocketApi::fire(QString roomId)
{
    ApiClient& api = m_api;
    ApiClient::Call call{ApiClient::Verb::post, api.url({u"rooms", roomId, u"rocket", u"fire"}), true, std::nullopt,
                         QStringLiteral("rocketFire")};
    co_return co_await api.anyStatus(std::move(call));
}

std::optional<QString> rocketFailureText(const QJsonObject& answer, const core::Translator& t)
{
    // Only an explicit success mark is a success.
    if (answer.value(QLatin1String("ok")).toBool(false))
        return std::nullopt;
    const QString reason = answer.value(QLatin1String("reason")).toString();
    if (reason == QLatin1String("cooldown")) {
        const double ms = answer.value(QLatin1String("cooldownMs")).toDouble(0);
        const qint64 minutes = std::isfinite(ms) && ms > 0 ? qint64(std::ceil(ms / 60000.0)) : 0;
        return t.tr("rocket_cooldown").replace(QStringLiteral("{m}"), QString::number(minutes));
    }
    if (reason == QLatin1String("no_rockets"))
        return t.tr("rocket_none");
    if (reason == QLatin1String("royal_expired"))
        return t.tr("rocket_royal_expired");
    return t.tr("rocket_failed");
}

std::optional<int> rocketsLeftIn(const QJsonObject& answer)
{
    const QJsonValue v = answer.value(QLatin1String("rockets"));
    if (!answer.value(QLatin1String("ok")).toBool(false) || !v.isDouble() || !std::isfinite(v.toDouble()))
        return std::nullopt;
    return std::max(0, int(v.toDouble()));
}

}  // namespace kv::room
