#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace kv::core {
class ApiClient;
}

namespace kv::admin {

// POST "/rooms/<id>/reports" with the bearer token: {"kind", "targetUserId" when given, "reason"
// trimmed and only when not empty}. True on any 2xx status; never throws. A temporary will do.
class ReportApi final {
public:
    explicit ReportApi(core::ApiClient& api) : m_api(api) {}

    QCoro::Task<bool> report(QString roomId, QString kind, QString reason, std::optional<QString> target);

private:
    core::ApiClient& m_api;
};

}  // namespace kv::admin
