/*
 * Sends the four backup operations through one helper, so they differ only in verb and path and
 * share the same token and error handling.
 */
#include "admin/RoomBackupApi.h"

#include "core/api/ApiClient.h"

namespace kv::admin {

using core::ApiClient;

namespace {

// The segments are taken by value, so the coroutine's frame owns them while the request runs.
QCoro::Task<QJsonObject> backupCall(ApiClient& api, ApiClient::Verb verb, QStringList segments)
{
    ApiClient::Call call{verb, api.url(segments), true, {}, QStringLiteral("backup")};
    co_return co_await api.serverReason(std::move(call));
}

QStringList backupPath(const QString& roomId) { return {QStringLiteral("rooms"), roomId, QStringLiteral("backup")}; }

}  // namespace

QCoro::Task<QJsonObject> RoomBackupApi::roomBackup(QString roomId)
{
    // Bound before the first suspension, so the wait needs only the client, which must outlive it.
    ApiClient& api = m_api;
    co_return co_await backupCall(api, ApiClient::Verb::get, backupPath(roomId));
}

QCoro::Task<QJsonObject> RoomBackupApi::createBackup(QString roomId)
{
    ApiClient& api = m_api;
    co_return co_await backupCall(api, ApiClient::Verb::post, backupPath(roomId));
}

QCoro::Task<QJsonObject> RoomBackupApi::restoreBackup(QString roomId)
{
    ApiClient& api = m_api;
    QStringList path = backupPath(roomId);
    path << QStringLiteral("restore");
    co_return co_await backupCall(api, ApiClient::Verb::post, std::move(path));
}

QCoro::Task<QJsonObject> RoomBackupApi::deleteBackup(QString roomId)
{
    ApiClient& api = m_api;
    co_return co_await backupCall(api, ApiClient::Verb::del, backupPath(roomId));
}

}  // namespace kv::admin
