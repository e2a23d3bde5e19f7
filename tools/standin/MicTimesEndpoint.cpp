/*
 * Serves the POST route that sets a room's two microphone times and keeps the accepted values per
 * room in memory. A request is recorded, then passes the preset failure, sign-in, permission,
 * field and range checks in that order, and the first that fails decides the answer. Only a
 * request that passes them all changes m_times and writes to the room's log. The object is a child
 * of its StandIn, which owns it and through which of finds it again.
 */
#include "MicTimesEndpoint.h"

#include "AuthEndpoints.h"
#include "EncodedRoutes.h"
#include "JsonKeyOrder.h"
#include "RoomAdmin.h"
#include "RoomLogs.h"
#include "StandIn.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>

#include <cmath>

namespace kv::standin {

namespace {

void write(QHttpServerResponder& resp, int status, const QJsonObject& body)
{
    resp.write(QJsonDocument(body).toJson(QJsonDocument::Compact), "application/json",
               QHttpServerResponder::StatusCode(status));
}

void refuse(QHttpServerResponder& resp, int status, const char* reason)
{
    write(resp, status, QJsonObject{{QStringLiteral("ok"), false}, {QStringLiteral("reason"), QLatin1String(reason)}});
}

// An integral JSON number, or none.
std::optional<double> integral(const QJsonValue& v)
{
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    if (!std::isfinite(d) || std::floor(d) != d)
        return std::nullopt;
    // The value stays a double so that the caller can check its range before narrowing it to int.
    return d;
}

}  // namespace

MicTimesEndpoint::MicTimesEndpoint(StandIn& standIn) : QObject(&standIn), m_standIn(standIn)
{
    standIn.routes().add(
        QStringLiteral("/rooms/<arg>/mic/times"),
        [this](const QStringList& args, const QHttpServerRequest& req, QHttpServerResponder&& resp) {
            if (m_standIn.swallow(resp))
                return;
            if (req.method() != QHttpServerRequest::Method::Post) {
                refuse(resp, 405, "method");
                return;
            }
            const QString roomId = args.at(0);
            const std::optional<QString> user = m_standIn.auth().bearerUser(req);
            const QJsonObject body = QJsonDocument::fromJson(req.body()).object();
            // Recorded before any refusal below, so requests without a valid user are kept too,
            // with an empty user. The key order is taken from the raw body because QJsonObject
            // sorts its keys and loses it.
            m_requests.append(Request{roomId, user.value_or(QString()), keyOrder(req.body()), body});
            // A preset failure comes before the user and permission checks, so it is returned
            // whoever asks, and nothing is stored.
            if (m_failStatus != 0) {
                resp.write(m_failBody, "application/json", QHttpServerResponder::StatusCode(m_failStatus));
                return;
            }
            if (!user) {
                refuse(resp, 401, "unauthorized");
                return;
            }
            // The recorded rights of a member that entered the room decide.
            if (!RoomAdmin::of(m_standIn).allows(roomId, *user, QStringLiteral("room.mic_times"))) {
                refuse(resp, 403, "no_permission");
                return;
            }
            const std::optional<double> moderator = integral(body.value(QLatin1String("moderatorSec")));
            const std::optional<double> guest = integral(body.value(QLatin1String("guestSec")));
            // A body that is not a JSON object parses to an empty one and ends up here, as do
            // strings and fractions such as 1.5.
            if (!moderator || !guest) {
                refuse(resp, 403, "missing_fields");
                return;
            }
            auto inRange = [](double d) { return d >= 0 && d <= 86400; };
            if (!inRange(*moderator) || !inRange(*guest)) {
                refuse(resp, 403, "invalid_value");
                return;
            }
            const Times t{int(*moderator), int(*guest)};
            // The old times are copied before the insert, as the log needs them for comparison. A
            // room without an entry is compared with a default Times.
            const Times before = m_times.value(roomId);
            m_times.insert(roomId, t);
            // Each changed time is one row of the room's moderation log.
            auto logChange = [&](const char* code, int from, int to) {
                // Unchanged values leave no row: going from 60 and 30 to 60 and 45 logs only
                // mic_time_guest, from 30 to 45.
                if (from != to)
                    RoomLogs::of(m_standIn).appendAction(roomId, *user, QStringLiteral("settings_change"), {},
                                                         QJsonObject{{QStringLiteral("setting"), QLatin1String(code)},
                                                                     {QStringLiteral("from"), from},
                                                                     {QStringLiteral("to"), to}});
            };
            logChange("mic_time_mod", before.moderatorSec, t.moderatorSec);
            logChange("mic_time_guest", before.guestSec, t.guestSec);
            write(resp, 200,
                  QJsonObject{{QStringLiteral("ok"), true},
                              {QStringLiteral("moderatorSec"), t.moderatorSec},
                              {QStringLiteral("guestSec"), t.guestSec}});
        });
}

MicTimesEndpoint::~MicTimesEndpoint() = default;

// The endpoint must already have been constructed for this StandIn, since the lookup result is
// dereferenced directly.
MicTimesEndpoint& MicTimesEndpoint::of(StandIn& standIn)
{
    return *standIn.findChild<MicTimesEndpoint*>(QString(), Qt::FindDirectChildrenOnly);
}

// An empty result means no times were ever accepted for the room, which keeps that case apart from
// times set to 0.
std::optional<MicTimesEndpoint::Times> MicTimesEndpoint::times(const QString& roomId) const
{
    const auto it = m_times.constFind(roomId);
    if (it == m_times.constEnd())
        return std::nullopt;
    return *it;
}

}  // namespace kv::standin
