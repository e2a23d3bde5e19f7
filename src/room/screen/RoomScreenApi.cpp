/*
 * Fetches a room's rocket status, passing a JSON object on unchanged and replacing any other
 * outcome with zero rockets, not ready and no cooldown.
 */
#include "room/screen/RoomScreenApi.h"

#include "core/api/ApiClient.h"
#include "core/net/JsonDecodeError.h"

namespace kv::room {

using core::ApiClient;

QCoro::Task<QJsonObject> RoomScreenApi::getRocketStatus(QString roomId)
{
    // Taken before the wait, so nothing after co_await touches this object's members.
    ApiClient& api = m_api;
    ApiClient::Call call{ApiClient::Verb::get, api.url({u"rooms", roomId, u"rocket", u"status"}), true, std::nullopt,
                         QStringLiteral("rocketStatus")};
    const std::optional<QJsonValue> v = co_await api.orDefault(std::move(call));
    if (!v || !v->isObject())
        co_return QJsonObject{{QStringLiteral("rockets"), 0}, {QStringLiteral("ready"), false},
                              {QStringLiteral("cooldownMs"), 0}};
    co_return v->toObject();
}

}  // namespace kv::room
