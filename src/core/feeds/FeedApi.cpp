/*
 * Fetches the app settings and the frames list through ApiClient. A settings failure is thrown,
 * whereas a frames request without a result becomes an empty list.
 */
#include "core/feeds/FeedApi.h"

#include "core/api/ApiClient.h"
#include "core/feeds/RoyalFrameMap.h"
#include "core/net/JsonDecodeError.h"

namespace kv::core {

QCoro::Task<QJsonObject> FeedApi::appSettings()
{
    // Copied into the coroutine frame before the first suspension, so a temporary FeedApi may be
    // gone when the answer arrives.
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
    // A feed takes this empty list as a successful fetch and replaces its old frames; a throw
    // would have kept them.
    if (!decoded)
        co_return QList<QJsonObject>();
    co_return RoyalFrameMap::framesOfBody(*decoded);
}

QCoro::Task<RoyalFrameMap> buildRoyalFrameMap(ApiClient& api)
{
    const QList<QJsonObject> elements = co_await FeedApi(api).getRoyalFrames();
    co_return RoyalFrameMap::fromList(elements);
}

}  // namespace kv::core
