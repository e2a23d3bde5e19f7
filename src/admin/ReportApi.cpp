/*
 * Builds the report's JSON body, posts it and turns the outcome, a failed send included, into a
 * bool.
 */
#include "admin/ReportApi.h"

#include "core/api/ApiClient.h"

#include <nlohmann/json.hpp>

namespace kv::admin {

using core::ApiClient;

QCoro::Task<bool> ReportApi::report(QString roomId, QString kind, QString reason, std::optional<QString> target)
{
    // A local reference to the client, so that nothing after the suspension needs this object,
    // which may be a temporary.
    ApiClient& api = m_api;
    nlohmann::ordered_json body;
    body["kind"] = kind.toStdString();
    if (target)
        body["targetUserId"] = target->toStdString();
    // A reason of blanks trims to nothing and its key is left out, so only "kind" and a given
    // "targetUserId" are sent.
    const QString trimmed = reason.trimmed();
    if (!trimmed.isEmpty())
        body["reason"] = trimmed.toStdString();
    ApiClient::Call call{ApiClient::Verb::post, api.url({u"rooms", roomId, u"reports"}), true, ApiClient::jsonBody(body),
                         QStringLiteral("report")};
    // Any 2xx means the server took it (a stored report may come back 201 or 204).
    try {
        const core::HttpResponse answer = co_await api.send(std::move(call));
        co_return answer.status >= 200 && answer.status < 300;
    } catch (...) {
    }
    co_return false;
}

}  // namespace kv::admin
