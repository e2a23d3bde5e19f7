/*
 * Fetches one legal text by slug and hands back its raw JSON object.
 */
#include "legal/LegalApi.h"

#include "core/api/ApiClient.h"
#include "core/net/JsonDecodeError.h"

namespace kv::legal {

using core::ApiClient;

// By value, so the coroutine frame owns the slug across the suspension.
QCoro::Task<QJsonObject> LegalApi::getLegal(QString slug)
{
    ApiClient& api = m_api;
    ApiClient::Call call{ApiClient::Verb::get, api.url({u"legal", slug}), false, std::nullopt, QStringLiteral("legal")};
    const QJsonValue v = co_await api.strict(std::move(call));
    // Without this check, toObject() would turn an array or null into an empty object.
    if (!v.isObject())
        throw core::JsonDecodeError(QStringLiteral("legal: expected a JSON object"));
    co_return v.toObject();
}

}  // namespace kv::legal
