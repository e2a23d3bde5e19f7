#pragma once

#include <QJsonObject>
#include <QString>

#include <qcoro/qcorotask.h>

namespace kv::core {
class ApiClient;
}

namespace kv::room {

// The calls the room page makes beside the session's. A temporary will do.
class RoomScreenApi final {
public:
    explicit RoomScreenApi(core::ApiClient& api) : m_api(api) {}

    // GET "/rooms/<id>/rocket/status": any status but 200 gives no rockets.
    QCoro::Task<QJsonObject> getRocketStatus(QString roomId);
    // POST "/rooms/<id>/rocket/fire", no body: the answer whatever the status; a body that is
    // not a JSON object throws.
    QCoro::Task<QJsonObject> fireRocket(QString roomId);
    // GET "/rooms/<id>/game?light=1": any status but 200 gives {}.
    QCoro::Task<QJsonObject> gameStatus(QString roomId, bool light);

private:
    core::ApiClient& m_api;
};

}  // namespace kv::room
