/*
 * Sends the fire request through the shared API client.
 */
#include "room/screen/RocketApi.h"

#include "core/api/ApiClient.h"

namespace kv::room {

using core::ApiClient;

QCoro::Task<QJsonObject> RocketApi::fire(QString roomId)
{
    // Taken before the first suspension, so the coroutine does not touch this after it.
    ApiClient& api = m_api;
    ApiClient::Call call{ApiClient::Verb::post, api.url({u"rooms", roomId, u"rocket", u"fire"}), true, std::nullopt,
                         QStringLiteral("rocketFire")};
    co_return co_await api.anyStatus(std::move(call));
}

}  // namespace kv::room
