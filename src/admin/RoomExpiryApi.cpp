/*
 * Fetches a room's expiry object and turns each failure into an empty object, so callers test for
 * emptiness instead of catching.
 */
#include "admin/RoomExpiryApi.h"

#include "core/api/ApiClient.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcExpiry, "kv.admin.expiry")

namespace kv::admin {

using core::ApiClient;

QCoro::Task<QJsonObject> RoomExpiryApi::roomExpiry(QString roomId)
{
    // Binding the client locally before the first suspension means nothing after the co_await
    // reads through this.
    ApiClient& api = m_api;
    try {
        ApiClient::Call call{ApiClient::Verb::get, api.url({u"rooms", roomId, u"expiry"}), true, std::nullopt,
                             QStringLiteral("roomExpiry")};
        const std::optional<QJsonValue> answer = co_await api.orDefault(std::move(call));
        if (answer && answer->isObject())
            co_return answer->toObject();
    } catch (const std::exception& e) {
        qCInfo(lcExpiry) << "[expiry] fetch failed (non-fatal):" << e.what();
    } catch (...) {
        qCInfo(lcExpiry) << "[expiry] fetch failed (non-fatal)";
    }
    co_return QJsonObject();
}

}  // namespace kv::admin
