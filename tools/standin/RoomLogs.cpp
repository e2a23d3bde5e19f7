/*
 * Keeps two append-only style lists per room, moderation rows and join/leave rows, and serves and
 * clears them over two HTTP routes. Rows come in from other endpoints through appendAction(), from
 * the signal server's join and leave signals, or straight through addRow(), where the first two
 * end up as well. A room's lists are copied out of the seed when room() first touches them, and
 * from then on the copy in m_rooms is what reads and writes see. Names, colours, roles and
 * permissions are looked up in RoomAdmin at the moment a row is written or a request is judged.
 */
#include "RoomLogs.h"

#include "AuthEndpoints.h"
#include "EncodedRoutes.h"
#include "RoomAdmin.h"
#include "SignalServer.h"
#include "StandIn.h"

#include <QDateTime>
#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>

namespace kv::standin {

namespace {

const QString kModReports = QStringLiteral("modReports");
const QString kExitLog = QStringLiteral("exitLog");

QJsonObject readSeed()
{
    QFile f(QStringLiteral(KV_STANDIN_DATA_DIR "/room/logs.json"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

void answer(QHttpServerResponder& resp, int status, const QJsonObject& body)
{
    resp.write(QJsonDocument(body).toJson(QJsonDocument::Compact), "application/json",
               QHttpServerResponder::StatusCode(status));
}

// The "reason" key belongs to the log routes' refusals; the music routes use "error" for theirs.
QJsonObject refusal(const QString& reason)
{
    return QJsonObject{{QStringLiteral("ok"), false}, {QStringLiteral("reason"), reason}};
}

QString now() { return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs); }

}  // namespace

// The StandIn becomes the QObject parent, which both owns this object and lets of() find it.
RoomLogs::RoomLogs(StandIn& standIn) : QObject(&standIn), m_standIn(standIn), m_seed(readSeed())
{
    m_standIn.routes().add(QStringLiteral("/rooms/<arg>/logs"),
                           [this](const QStringList& args, const QHttpServerRequest& req, QHttpServerResponder&& resp) {
                               serveLogs(args.at(0), req, std::move(resp));
                           });
    m_standIn.routes().add(QStringLiteral("/rooms/<arg>/logs/<arg>"),
                           [this](const QStringList& args, const QHttpServerRequest& req, QHttpServerResponder&& resp) {
                               serveClear(args.at(0), args.at(1), req, std::move(resp));
                           });
    // Joins are logged too, by the lambda below. A join row carries no "flag" or "country", unlike
    // the one memberLeft() writes, and both fall back to the uid when RoomAdmin has no entry for
    // the member.
    connect(&m_standIn.signalServer(), &SignalServer::participantLeft, this, &RoomLogs::memberLeft);
    connect(&m_standIn.signalServer(), &SignalServer::participantJoined, this,
            [this](const QString& roomId, const QString& uid) {
                const auto g = RoomAdmin::of(m_standIn).member(roomId, uid);
                addRow(roomId, kExitLog,
                       QJsonObject{{QStringLiteral("event"), QStringLiteral("join")},
                                   {QStringLiteral("uid"), uid},
                                   {QStringLiteral("name"), g ? g->member.name : uid},
                                   {QStringLiteral("ts"), now()},
                                   {QStringLiteral("ip"), QStringLiteral("127.0.0.1")}});
            });
}

RoomLogs::~RoomLogs() = default;

// The result is dereferenced unchecked, so a RoomLogs must already have been constructed on this
// StandIn.
RoomLogs& RoomLogs::of(StandIn& standIn)
{
    return *standIn.findChild<RoomLogs*>(QString(), Qt::FindDirectChildrenOnly);
}

bool RoomLogs::isOwnerRole(const QString& role)
{
    return role == QLatin1String("master") || role == QLatin1String("support") || role == QLatin1String("admin");
}

// Returns a reference into m_rooms. Looking up another room may insert and rehash, so don't hold
// the reference across a call for a different room. Both keys are always set on creation, as empty
// arrays where the seed has nothing for the room.
QJsonObject& RoomLogs::room(const QString& roomId)
{
    auto it = m_rooms.find(roomId);
    if (it == m_rooms.end()) {
        const QJsonObject seed = m_seed.value(roomId).toObject();
        it = m_rooms.insert(roomId, QJsonObject{{kModReports, seed.value(kModReports).toArray()},
                                                {kExitLog, seed.value(kExitLog).toArray()}});
    }
    return *it;
}

// Being const, this can't create the room's entry, so for an untouched room it reads the seed
// directly, which gives the same rows room() would copy.
QJsonArray RoomLogs::list(const QString& roomId, const QString& list) const
{
    if (const auto it = m_rooms.constFind(roomId); it != m_rooms.constEnd())
        return it->value(list).toArray();
    return m_seed.value(roomId).toObject().value(list).toArray();
}

void RoomLogs::addRow(const QString& roomId, const QString& list, const QJsonValue& row)
{
    // QJsonArray is a value: the append changes a local copy, and the rows must be put back under
    // the key to take effect.
    QJsonObject& r = room(roomId);
    QJsonArray rows = r.value(list).toArray();
    rows.append(row);
    r.insert(list, rows);
}

// Builds the row from what RoomAdmin knows of both people now, so a later rename or role change
// doesn't alter rows already written. An actor without an entry is named by uid and gets no
// "actor_color".
void RoomLogs::appendAction(const QString& roomId, const QString& actorUid, const QString& action,
                            const QString& targetUid, const QJsonObject& extra)
{
    RoomAdmin& admin = RoomAdmin::of(m_standIn);
    const auto actor = admin.member(roomId, actorUid);
    QJsonObject row{{QStringLiteral("actor_name"), actor ? actor->member.name : actorUid},
                    {QStringLiteral("action"), action},
                    {QStringLiteral("ts"), now()}};
    // The colour falls back to the role when the member has no colour key of their own, the same
    // rule the target's colour follows below.
    if (actor && actor->member.colorKey)
        row.insert(QStringLiteral("actor_color"), *actor->member.colorKey);
    else if (actor)
        row.insert(QStringLiteral("actor_color"), actor->member.role);
    // A target with no entry in the room still leaves its "target_uid"; only the name and colour
    // are dropped.
    if (!targetUid.isEmpty()) {
        row.insert(QStringLiteral("target_uid"), targetUid);
        if (const auto target = admin.member(roomId, targetUid)) {
            row.insert(QStringLiteral("target_name"), target->member.name);
            row.insert(QStringLiteral("target_color"), target->member.colorKey.value_or(target->member.role));
        }
    }
    if (!extra.isEmpty())
        row.insert(QStringLiteral("extra"), extra);
    addRow(roomId, kModReports, row);
}

void RoomLogs::memberLeft(const QString& roomId, const QString& uid)
{
    const auto g = RoomAdmin::of(m_standIn).member(roomId, uid);
    addRow(roomId, kExitLog,
           QJsonObject{{QStringLiteral("event"), QStringLiteral("leave")},
                       {QStringLiteral("uid"), uid},
                       {QStringLiteral("name"), g ? g->member.name : uid},
                       {QStringLiteral("ts"), now()},
                       {QStringLiteral("ip"), QStringLiteral("127.0.0.1")},
                       {QStringLiteral("flag"), QStringLiteral("🇸🇦")},
                       {QStringLiteral("country"), QStringLiteral("Saudi Arabia")}});
}

// Access is decided per list: a caller holding just "room.exit_log" gets a body with "exitLog" and
// no "modReports" key at all, which differs from an empty log.
void RoomLogs::serveLogs(const QString& roomId, const QHttpServerRequest& req, QHttpServerResponder&& resp)
{
    // When swallow() returns true, nothing may be written here, so this test comes before every
    // other answer.
    if (m_standIn.swallow(resp))
        return;
    if (req.method() != QHttpServerRequest::Method::Get) {
        resp.write(QHttpServerResponder::StatusCode::MethodNotAllowed);
        return;
    }
    const std::optional<QString> user = m_standIn.auth().bearerUser(req);
    if (!user) {
        answer(resp, 401, refusal(QStringLiteral("unauthorized")));
        return;
    }
    RoomAdmin& admin = RoomAdmin::of(m_standIn);
    const auto caller = admin.member(roomId, *user);
    // A caller without an entry in the room leaves all three flags false and ends in the 403
    // below, even with a valid bearer.
    const bool all = caller && (RoomAdmin::isStaffRole(caller->member.role) ||
                                caller->permissions.contains(QStringLiteral("room.logs")));
    const bool mod = all || (caller && caller->permissions.contains(QStringLiteral("room.mod_reports")));
    const bool exits = all || (caller && caller->permissions.contains(QStringLiteral("room.exit_log")));
    if (!mod && !exits) {
        answer(resp, 403, refusal(QStringLiteral("no_permission")));
        return;
    }
    QJsonObject body;
    const QJsonObject& r = room(roomId);
    if (mod)
        body.insert(kModReports, r.value(kModReports));
    if (exits)
        body.insert(kExitLog, r.value(kExitLog));
    answer(resp, 200, body);
}

void RoomLogs::serveClear(const QString& roomId, const QString& kind, const QHttpServerRequest& req,
                          QHttpServerResponder&& resp)
{
    if (m_standIn.swallow(resp))
        return;
    if (req.method() != QHttpServerRequest::Method::Delete) {
        resp.write(QHttpServerResponder::StatusCode::MethodNotAllowed);
        return;
    }
    // The fixed answer comes before the bearer and role checks, so it also reaches callers who
    // would get 401 or 403. It still comes after the method check: a GET on this route stays 405.
    if (m_clearStatus != 0) {
        resp.write(m_clearBody, "application/json", QHttpServerResponder::StatusCode(m_clearStatus));
        return;
    }
    const std::optional<QString> user = m_standIn.auth().bearerUser(req);
    if (!user) {
        answer(resp, 401, refusal(QStringLiteral("unauthorized")));
        return;
    }
    const auto caller = RoomAdmin::of(m_standIn).member(roomId, *user);
    if (!caller || !isOwnerRole(caller->member.role)) {
        answer(resp, 403, refusal(QStringLiteral("no_permission")));
        return;
    }
    // The role was judged first, so an unknown log name is 404 only for owners and 403 for others.
    // The path uses "mod_reports" and "exit_log", while the stored keys are "modReports" and
    // "exitLog".
    if (kind != QLatin1String("mod_reports") && kind != QLatin1String("exit_log")) {
        answer(resp, 404, refusal(QStringLiteral("not_found")));
        return;
    }
    QJsonObject& r = room(roomId);
    r.insert(kind == QLatin1String("exit_log") ? kExitLog : kModReports, QJsonArray());
    // Must follow the emptying, or clearing the moderation log would wipe its own row. After
    // "mod_reports" that log holds exactly this one row; after "exit_log" the exit log is empty
    // and the moderation log is one row longer.
    appendAction(roomId, *user, QStringLiteral("clear_") + kind);
    answer(resp, 200, QJsonObject{{QStringLiteral("ok"), true}});
}

}  // namespace kv::standin
