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

private:
    core::ApiClient& m_api;
};

}  // namespace kv::room
