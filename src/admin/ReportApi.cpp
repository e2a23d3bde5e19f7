#include "admin/ReportApi.h"

#include "core/api/ApiClient.h"

#include <nlohmann/json.hpp>

namespace kv::admin {

using core::ApiClient;

QCoro::Task<bool> ReportApi::report(QString roomId, QString kind, QString reason, std::optional<QString> target)
{
    ApiClient& api = m_api;
    nlohmann::ordered_json body;
    body["kind"] = kind.toStdString();
    if (target)
        body["targetUserId"] = target->toStdString();
    const QString trimmed = reason.trimmed();
    if (!trimmed.isEmpty())
        body["reason"] = trimmed.toStdString();
    ApiClient::Call call{ApiClient::Verb::post, api.url({u"rooms", roomId, u"reports"}), true, ApiClient::jsonBody(body),
                         QStringLiteral("report")};
    co_return co_await api.yesNo(std::move(call));
}

}  // namespace kv::admin
