#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include "admin/BackgroundRow.h"

#include <qcoro/qcorotask.h>

#include <optional>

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
    // PUT ".../media/lock" with its own body: "mode", then "code" and "reason" only when given.
    QCoro::Task<QJsonObject> setRoomLock(QString roomId, QString mode, std::optional<QString> code,
                                         std::optional<QString> reason);
    QCoro::Task<QJsonObject> setBackground(QString roomId, QString value);
    // colors: {"top": bar object, "bottom": bar object}.
    QCoro::Task<QJsonObject> setBarColors(QString roomId, QJsonObject colors);
    // message: {"text", "bg", "fg"}.
    QCoro::Task<QJsonObject> setWelcomeMessage(QString roomId, QJsonObject message);

    // GET "/backgrounds?roomId=<id>": the catalogue's rows. Status 200 only, else ApiError
    // "backgrounds: <status>"; an answer without a "backgrounds" list raises JsonDecodeError.
    QCoro::Task<QList<BackgroundRow>> backgrounds(QString roomId);

    // The one media call the setters share.
    QCoro::Task<QJsonObject> putMedia(QString roomId, QString name, QJsonValue value, QString tag);
    // The same with a body of its own (JSON text).
    QCoro::Task<QJsonObject> putMediaBody(QString roomId, QString name, QByteArray body, QString tag);

private:
    core::ApiClient& m_api;
};

}  // namespace kv::admin
