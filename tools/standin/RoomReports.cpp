/*
 * Takes reports posted for a room, checks them and keeps the accepted ones in a list that
 * recorded() exposes. The checks run in the order method, bearer, room grant, body, and the first
 * that fails decides the refusal. The configured answer status is applied only after a report is
 * stored, so it changes what the sender sees and not what is recorded.
 */
#include "RoomReports.h"

#include "AuthEndpoints.h"
#include "EncodedRoutes.h"
#include "RoomEntryEndpoints.h"
#include "JsonReply.h"
#include "StandIn.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QJsonObject>

namespace kv::standin {

namespace {

// Counted as QString counts, in UTF-16 units: a character outside the basic plane, such as most
// emoji, takes two.
constexpr qsizetype kMaxReasonUnits = 300;

}  // namespace

RoomReports::RoomReports(StandIn& standIn) : QObject(&standIn), m_standIn(standIn)
{
    standIn.routes().add(
        QStringLiteral("/rooms/<arg>/reports"),
        [this](const QStringList& args, const QHttpServerRequest& req, QHttpServerResponder&& resp) {
            if (m_standIn.swallow(resp))
                return;
            if (req.method() != QHttpServerRequest::Method::Post) {
                writeRefusal(resp, 405, "method");
                return;
            }
            const QString roomId = args.at(0);
            const std::optional<QString> user = m_standIn.auth().bearerUser(req);
            if (!user) {
                writeRefusal(resp, 401, "unauthorized");
                return;
            }
            // Only a member that entered this room may report in it.
            if (!RoomEntryEndpoints::of(m_standIn).grant(roomId, *user)) {
                writeRefusal(resp, 403, "not_in_room");
                return;
            }
            // A body that is not a JSON object becomes an empty one, so its kind is undefined and
            // it ends as "bad_report".
            const QJsonObject body = QJsonDocument::fromJson(req.body()).object();
            const QJsonValue kind = body.value(QLatin1String("kind"));
            const QJsonValue target = body.value(QLatin1String("targetUserId"));
            const QJsonValue reason = body.value(QLatin1String("reason"));
            const bool camera = kind == QJsonValue(QStringLiteral("camera"));
            const bool room = kind == QJsonValue(QStringLiteral("room"));
            // A camera report names another member; the reason may be left out.
            const bool targetOk = camera ? target.isString() && !target.toString().isEmpty() && target.toString() != *user
                                         : target.isUndefined();
            // A reason of 300 units passes and one of 301 is refused. An explicit null is neither
            // undefined nor a string, so it is refused too.
            const bool reasonOk = reason.isUndefined() || (reason.isString() && reason.toString().size() <= kMaxReasonUnits);
            if (!(camera || room) || !targetOk || !reasonOk) {
                writeRefusal(resp, 400, "bad_report");
                return;
            }
            // Stored before the answer is chosen, so a report answered with a forced 500 is still
            // in the list. A room report has an empty target here.
            m_recorded.append(Report{roomId, *user, kind.toString(), target.toString(), reason.toString()});
            // 204 allows no body, so it is written without JSON.
            if (m_answerStatus == 204) {
                resp.write(QHttpServerResponder::StatusCode::NoContent);
                return;
            }
            if (m_answerStatus >= 500) {
                writeJson(resp, m_answerStatus, QJsonObject{{QStringLiteral("error"), QStringLiteral("unavailable")}});
                return;
            }
            // 0 means no override and gives 200; another status below 500, such as 201, still
            // carries "ok": true.
            writeJson(resp, m_answerStatus ? m_answerStatus : 200, QJsonObject{{QStringLiteral("ok"), true}});
        });
}

RoomReports::~RoomReports() = default;

RoomReports& RoomReports::of(StandIn& standIn)
{
    return *standIn.findChild<RoomReports*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace kv::standin
