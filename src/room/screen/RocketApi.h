#pragma once

#include <QJsonObject>
#include <QString>

#include <qcoro/qcorotask.h>


namespace kv::core {
class ApiClient;
}  // namespace kv::core

namespace kv::room {

// POST "/rooms/<id>/rocket/fire": the answer's JSON whatever the status. A temporary will do.
class RocketApi final {
public:
    explicit RocketApi(core::ApiClient& api) : m_api(api) {}
    QCoro::Task<QJsonObject> fire(QString roomId);

private:
    core::ApiClient& m_api;
};

}  // namespace kv::room
