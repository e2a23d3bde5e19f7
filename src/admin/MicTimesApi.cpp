#include "admin/MicTimesApi.h"

#include "core/api/ApiClient.h"
#include "core/net/JsonDecodeError.h"

#include <nlohmann/json.hpp>

namespace kv::admin {

using core::ApiClient;

QCoro::Task<QJsonObject> MicTimesApi::setMicTimes(QString roomId, int guestSec, int moderatorSec)
{
    ApiClient& api = m_api;
    nlohmann::ordered_json body;
    body["moderatorSec"] = moderatorSec;
    body["guestSec"] = guestSec;
    const QUrl url = api.url({u"rooms", roomId, u"mic", u"times"});
    ApiClient::Call call{ApiClient::Verb::post, url, true, ApiClient::jsonBody(body), QStringLiteral("mic/times")};
    const QJsonValue answer = co_await api.strict(std::move(call));
    if (!answer.isObject())
        throw core::JsonDecodeError(QStringLiteral("mic/times: not an object"));
    co_return answer.toObject();
}

}  // namespace kv::admin
