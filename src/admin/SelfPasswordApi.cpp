/*
 * Posts an own-password change for a room and returns the server's answer as an object.
 */
#include "admin/SelfPasswordApi.h"

#include "core/api/ApiClient.h"

#include <nlohmann/json.hpp>

namespace kv::admin {

using core::ApiClient;

QCoro::Task<QJsonObject> SelfPasswordApi::changeSelfPassword(QString roomId, QString newPassword, QString oldPassword)
{
    ApiClient& api = m_api;
    QUrl url;
    // Building the address may throw; the caller then gets the same answer as for a failed
    // request.
    try {
        url = api.url({u"rooms", roomId, u"self-password"});
    } catch (...) {
        co_return QJsonObject{{QStringLiteral("ok"), false}, {QStringLiteral("reason"), QStringLiteral("network")}};
    }
    nlohmann::ordered_json body;
    // toStdString() gives UTF-8, so letters beyond ASCII are kept.
    body["oldPassword"] = oldPassword.toStdString();
    body["newPassword"] = newPassword.toStdString();
    ApiClient::Call call{ApiClient::Verb::post, std::move(url), true, ApiClient::jsonBody(body),
                         QStringLiteral("changeSelfPassword")};
    co_return co_await api.neverFails(std::move(call));
}

}  // namespace kv::admin
