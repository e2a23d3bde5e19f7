#pragma once

#include <QJsonObject>
#include <QString>

#include <qcoro/qcorotask.h>

namespace kv::core {
class ApiClient;
}

namespace kv::admin {

// POST "/rooms/<id>/self-password" with the bearer token and {"oldPassword", "newPassword"}:
// the answer object whatever the status; a failed request or a body that is no JSON object
// gives {"ok": false, "reason": "network"}. Never throws; the passwords go nowhere else.
class SelfPasswordApi final {
public:
    explicit SelfPasswordApi(core::ApiClient& api) : m_api(api) {}

    QCoro::Task<QJsonObject> changeSelfPassword(QString roomId, QString newPassword, QString oldPassword);

private:
    core::ApiClient& m_api;
};

}  // namespace kv::admin
