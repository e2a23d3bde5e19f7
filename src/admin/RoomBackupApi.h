#pragma once

#include <QJsonObject>
#include <QString>

#include <qcoro/qcorotask.h>

namespace kv::core {
class ApiClient;
}

namespace kv::admin {

// The room's one server-side backup, with the bearer token and no body. Each answer is decoded
// first; a 200 gives the object, any other status ApiError with its "reason", else its
// "error", else "backup <status>". Its coroutines hold the client, not this object.
class RoomBackupApi final {
public:
    explicit RoomBackupApi(core::ApiClient& api) : m_api(api) {}

    // GET "/rooms/<id>/backup": {"backup": {...}}.
    QCoro::Task<QJsonObject> roomBackup(QString roomId);
    // POST "/rooms/<id>/backup": create or overwrite.
    QCoro::Task<QJsonObject> createBackup(QString roomId);
    // POST "/rooms/<id>/backup/restore".
    QCoro::Task<QJsonObject> restoreBackup(QString roomId);
    // DELETE "/rooms/<id>/backup".
    QCoro::Task<QJsonObject> deleteBackup(QString roomId);

private:
    core::ApiClient& m_api;
};

}  // namespace kv::admin
