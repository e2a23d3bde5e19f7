#include "core/feeds/FeedApi.h"

#include "core/api/ApiClient.h"
#include "core/net/JsonDecodeError.h"

#include <QJsonArray>
#include <QLoggingCategory>

namespace kv::core {

namespace {
Q_LOGGING_CATEGORY(lcFeedApi, "kv.api")
}

QCoro::Task<QJsonObject> FeedApi::appSettings()
{
    ApiClient& api = m_api;
    ApiClient::Call call{ApiClient::Verb::get, api.url({u"app-settings"}), true, std::nullopt,
                         QStringLiteral("appSettings")};
    const QJsonValue v = co_await api.strict(std::move(call));
    if (!v.isObject())
        throw JsonDecodeError(QStringLiteral("appSettings: expected a JSON object"));
    co_return v.toObject();
}

QCoro::Task<QList<QJsonObject>> FeedApi::getRoyalFrames()
{
    ApiClient& api = m_api;
    ApiClient::Call call{ApiClient::Verb::get, api.url({u"royal-frames"}), true, std::nullopt,
                         QStringLiteral("royalFrames")};
    const std::optional<QJsonValue> decoded = co_await api.orDefault(std::move(call));
    QList<QJsonObject> out;
    if (!decoded)
        co_return out;
    if (!decoded->isObject())
        throw JsonDecodeError(QStringLiteral("royalFrames: expected a JSON object"));
    const QJsonValue frames = decoded->toObject().value(QStringLiteral("frames"));
    if (frames.isUndefined() || frames.isNull())
        co_return out;
    if (!frames.isArray())
        throw JsonDecodeError(QStringLiteral("royalFrames: \"frames\" is not a list"));
    const QJsonArray list = frames.toArray();
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i).isObject())
            out.append(list.at(i).toObject());
        else
            qCWarning(lcFeedApi) << "[royal] skipped frame" << i << "- not an object";
    }
    co_return out;
}

}  // namespace kv::core
