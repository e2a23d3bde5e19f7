#pragma once

#include <QJsonObject>
#include <QString>

#include <qcoro/qcorotask.h>

namespace kv::core {
class ApiClient;
}

namespace kv::admin {

// GET "/rooms/<id>/stats?days=<days>" with the bearer token: the decoded object whatever the
// status; every failure gives {"ok": false, "reason": "network"}. Its coroutines hold the client.
class RoomStatsApi final {
public:
    explicit RoomStatsApi(core::ApiClient& api) : m_api(api) {}

    QCoro::Task<QJsonObject> roomStats(QString roomId, int days);

private:
    core::ApiClient& m_api;
};

}  // namespace kv::admin
