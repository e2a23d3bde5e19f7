#include "admin/RoomSettingsApi.h"

#include "core/api/ApiClient.h"

#include <QJsonDocument>

namespace kv::admin {

using core::ApiClient;

QCoro::Task<QJsonObject> RoomSettingsApi::putMedia(QString roomId, QString name, QJsonValue value, QString tag)
{
    ApiClient& api = m_api;
    // The room id is one encoded segment: an id from outside never reaches another endpoint.
    const QUrl url = api.url({u"rooms", roomId, u"media", name});
    const QJsonObject body{{QStringLiteral("value"), value}};
    ApiClient::Call call{ApiClient::Verb::put, url, true, QJsonDocument(body).toJson(QJsonDocument::Compact),
                         std::move(tag)};
    co_return co_await api.serverReason(std::move(call));
}

QCoro::Task<QJsonObject> RoomSettingsApi::setCameraAccess(QString roomId, QString level)
{
    ApiClient& api = m_api;
    const QJsonValue value(level);
    co_return co_await RoomSettingsApi(api).putMedia(std::move(roomId), QStringLiteral("camera-access"), value,
                                                     QStringLiteral("cam-access"));
}

QCoro::Task<QJsonObject> RoomSettingsApi::setPrivateAccess(QString roomId, QString level)
{
    ApiClient& api = m_api;
    const QJsonValue value(level);
    co_return co_await RoomSettingsApi(api).putMedia(std::move(roomId), QStringLiteral("private-access"), value,
                                                     QStringLiteral("pm-access"));
}

QCoro::Task<QJsonObject> RoomSettingsApi::setMicAccess(QString roomId, QString level)
{
    ApiClient& api = m_api;
    const QJsonValue value(level);
    co_return co_await RoomSettingsApi(api).putMedia(std::move(roomId), QStringLiteral("mic-access"), value,
                                                     QStringLiteral("mic-access"));
}

}  // namespace kv::admin
