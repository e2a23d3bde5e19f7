#pragma once

#include "admin/ModerationAnswer.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

namespace kv::core {
class ApiClient;
}

namespace kv::admin {

// The room's logs and banned list, all with the bearer token. Its coroutines hold the client,
// not this object, so a temporary will do.
class RoomLogsApi final {
public:
    explicit RoomLogsApi(core::ApiClient& api) : m_api(api) {}

    // GET "/rooms/<id>/logs": a 200 JSON object ("modReports", "exitLog"); any other status
    // ApiError "logs: <status>"; another body JsonDecodeError.
    QCoro::Task<QJsonObject> roomLogs(QString roomId);
    // DELETE "/rooms/<id>/logs/<kind>" ("mod_reports" or "exit_log"): the answer whatever the
    // status, judged by the moderation rule.
    QCoro::Task<ModerationAnswer> clearLog(QString roomId, QString kind);
    // GET "/rooms/<id>/mod/banned": a 200 JSON list of objects; any other status ApiError
    // "bannedList: <status>"; another body JsonDecodeError.
    QCoro::Task<QList<QVariantMap>> bannedList(QString roomId);

private:
    core::ApiClient& m_api;
};

}  // namespace kv::admin
