#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <qcoro/qcorotask.h>

namespace kv::core {
class ApiClient;
}

namespace kv::admin {

// The calls that store one of a room's settings, all PUT "/rooms/<id>/media/<name>" with
// {"value": ...} and the bearer token. Status 200 gives the answer object (the page reads its
// "ok"); any other status raises ApiError with the server's "reason", else its "error", else
// "<tag> <status>". Its coroutines hold the client, not this object: RoomSettingsApi(api).x(...).
class RoomSettingsApi final {
public:
    explicit RoomSettingsApi(core::ApiClient& api) : m_api(api) {}

    QCoro::Task<QJsonObject> setCameraAccess(QString roomId, QString level);
    QCoro::Task<QJsonObject> setPrivateAccess(QString roomId, QString level);
    QCoro::Task<QJsonObject> setMicAccess(QString roomId, QString level);

    // The one media call the setters share.
    QCoro::Task<QJsonObject> putMedia(QString roomId, QString name, QJsonValue value, QString tag);

private:
    core::ApiClient& m_api;
};

}  // namespace kv::admin
