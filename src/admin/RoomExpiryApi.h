#pragma once

#include <QJsonObject>
#include <QString>

#include <qcoro/qcorotask.h>

namespace kv::core {
class ApiClient;
}

namespace kv::admin {

// GET "/rooms/<id>/expiry" with the bearer token: the decoded object on status 200; any other
// status, a body that is no JSON object, or any failure gives the empty object. Never throws.
class RoomExpiryApi final {
public:
    explicit RoomExpiryApi(core::ApiClient& api) : m_api(api) {}

    QCoro::Task<QJsonObject> roomExpiry(QString roomId);

private:
    core::ApiClient& m_api;
};

}  // namespace kv::admin
