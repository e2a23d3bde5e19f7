/*
 * Answers four staff routes of a room (ban list, backup, restore, statistics) with JSON. Requests
 * go through serve(), which counts them, resolves the caller to a room member, runs the route's
 * handler and then writes or parks the finished answer. Handlers return a status and a body and
 * don't touch the responder. A test can replace a route's answer with setRawAnswer() or delay it
 * with setHeld(). Bans, roles and blocks live in RoomAdmin and RoomSessionEndpoints; only the
 * backups and the seeding flags are kept here.
 */
#include "StaffPagesEndpoints.h"

#include "AuthEndpoints.h"
#include "EncodedRoutes.h"
#include "RoomAdmin.h"
#include "RoomLogs.h"
#include "RoomSessionEndpoints.h"
#include "StandIn.h"

#include <QDate>
#include <QDateTime>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>

namespace kv::standin {

namespace {

// The HTTP status is chosen apart from this body: stats() sends a refusal with 200 for the
// unavailable room, so a client has to look at "ok" as well as the status.
QJsonObject refusal(const QString& reason)
{
    return QJsonObject{{QStringLiteral("ok"), false}, {QStringLiteral("reason"), reason}};
}

QJsonObject done() { return QJsonObject{{QStringLiteral("ok"), true}}; }

QByteArray bytes(const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }

// Rooms whose statistics are special.
const QString kUnavailableRoom = QStringLiteral("1004");
// Its statistics carry 23 hour values, 0 to 22, instead of 24. Hour 21, the peak, is still among
// them.
const QString kShortHoursRoom = QStringLiteral("1005");

}  // namespace

// The QObject parent is the StandIn, which is how of() finds this object later. The route handlers
// capture this, so the object has to live as long as the routes can call them.
StaffPagesEndpoints::StaffPagesEndpoints(StandIn& standIn) : QObject(&standIn), m_standIn(standIn)
{
    seedBans(QStringLiteral("1001"));
    EncodedRoutes& routes = m_standIn.routes();
    routes.add(QStringLiteral("/rooms/<arg>/mod/banned"),
               [this](const QStringList& args, const QHttpServerRequest& req, QHttpServerResponder&& resp) {
                   // Other methods get their 405 here, before serve(), so they are not counted,
                   // not signalled and not held.
                   if (req.method() != QHttpServerRequest::Method::Get) {
                       resp.write(QHttpServerResponder::StatusCode::MethodNotAllowed);
                       return;
                   }
                   serve(QStringLiteral("banned"), QStringLiteral("banned"), args.at(0), req, std::move(resp),
                         [this](const QString& room, const RoomGrant& caller, const QHttpServerRequest&) {
                             return banned(room, caller);
                         });
               });
    routes.add(QStringLiteral("/rooms/<arg>/backup"),
               [this](const QStringList& args, const QHttpServerRequest& req, QHttpServerResponder&& resp) {
                   // All methods go to serve(), since backup() picks the action itself. It does so
                   // after the owner check, so a PUT from a moderator who isn't an owner gets 403
                   // and one from an owner gets 405.
                   serve(QStringLiteral("backup"), QStringLiteral("backup"), args.at(0), req, std::move(resp),
                         [this](const QString& room, const RoomGrant& caller, const QHttpServerRequest& r) {
                             return backup(room, caller, r);
                         });
               });
    routes.add(QStringLiteral("/rooms/<arg>/backup/restore"),
               [this](const QStringList& args, const QHttpServerRequest& req, QHttpServerResponder&& resp) {
                   if (req.method() != QHttpServerRequest::Method::Post) {
                       resp.write(QHttpServerResponder::StatusCode::MethodNotAllowed);
                       return;
                   }
                   // The request is counted, and its raw answer looked up, under "backup/restore",
                   // but its hold key is "backup": holding "backup" parks restores together with
                   // the other backup requests.
                   serve(QStringLiteral("backup/restore"), QStringLiteral("backup"), args.at(0), req,
                         std::move(resp), [this](const QString& room, const RoomGrant& caller,
                                                 const QHttpServerRequest&) { return restore(room, caller); });
               });
    routes.add(QStringLiteral("/rooms/<arg>/stats"),
               [this](const QStringList& args, const QHttpServerRequest& req, QHttpServerResponder&& resp) {
                   // The day range becomes part of the hold key, so "stats:7" can be held while
                   // "stats:30" is answered. The text goes in as received; stats() reads it again
                   // and checks it.
                   const QString days = QUrlQuery(req.url()).queryItemValue(QStringLiteral("days"));
                   serve(QStringLiteral("stats"), QStringLiteral("stats:") + days, args.at(0), req, std::move(resp),
                         [this](const QString& room, const RoomGrant& caller, const QHttpServerRequest& r) {
                             return stats(room, caller, r);
                         });
               });
}

StaffPagesEndpoints::~StaffPagesEndpoints() = default;

// The result is dereferenced without a check, so the endpoints must have been constructed on this
// StandIn before the first call.
StaffPagesEndpoints& StaffPagesEndpoints::of(StandIn& standIn)
{
    return *standIn.findChild<StaffPagesEndpoints*>(QString(), Qt::FindDirectChildrenOnly);
}

// The answer stays in force for later requests to the route until another replaces it. It is keyed
// by route and not by hold key, so one raw answer for "stats" covers both day ranges.
void StaffPagesEndpoints::setRawAnswer(const QString& route, int status, QByteArray body)
{
    m_raw.insert(route, Raw{status, std::move(body)});
}

void StaffPagesEndpoints::setHeld(const QString& route, bool held)
{
    // Stored before the early return, so the flag changes in both directions; parked answers go
    // out only when a hold ends.
    m_holding.insert(route, held);
    if (held)
        return;
    std::vector<Held> keep;
    std::vector<Held> release;
    // Ending the hold on "stats" releases the keys "stats", "stats:7" and "stats:30", while ending
    // "stats:7" leaves a parked "stats:30" waiting. Both lists keep the order of arrival.
    for (Held& h : m_held)
        (h.key == route || h.key.startsWith(route + QLatin1Char(':')) ? release : keep).push_back(std::move(h));
    // The waiting list is put in place before answers are written, as the loop above has left
    // moved-from entries in the old one.
    m_held = std::move(keep);
    for (Held& h : release)
        h.answer(*h.responder);
}

void StaffPagesEndpoints::serve(const QString& route, const QString& holdKey, const QString& roomId,
                                const QHttpServerRequest& req, QHttpServerResponder&& resp, const Handler& handler)
{
    if (m_standIn.swallow(resp))
        return;
    // Counted before the login check, so requests refused with 401 or 403 count too. The signal
    // comes before the raw answers and holds are read, so a directly connected slot can still set
    // either for this same request.
    m_received[route] += 1;
    Q_EMIT requestReceived(route);
    int status = 200;
    QByteArray body;
    // A raw answer bypasses login, membership and the handler, so even a caller without a token
    // receives it.
    if (auto raw = m_raw.constFind(route); raw != m_raw.constEnd()) {
        status = raw->status;
        body = raw->body;
    } else {
        const std::optional<QString> user = m_standIn.auth().bearerUser(req);
        // Membership is looked up only for a known user. That keeps the two failures apart: no
        // valid login gives 401, a user who isn't a member of the room gives 403.
        const auto caller = user ? RoomAdmin::of(m_standIn).member(roomId, *user) : std::nullopt;
        Reply reply;
        if (!user)
            reply = {401, refusal(QStringLiteral("unauthorized"))};
        else if (!caller)
            reply = {403, refusal(route == QLatin1String("banned") ? QStringLiteral("no_permission")
                                                                    : QStringLiteral("forbidden"))};
        else
            reply = handler(roomId, *caller, req);
        status = reply.status;
        // A reply with a list set goes out as a bare JSON array, even when the list is empty;
        // otherwise the object in body is sent.
        body = reply.list ? QJsonDocument(*reply.list).toJson(QJsonDocument::Compact) : bytes(reply.body);
    }
    // Status and body are captured by value because a parked answer runs after serve() has
    // returned. The content is thus fixed on arrival: a ban added while the request is held
    // doesn't show in it.
    auto answer = [status, body](QHttpServerResponder& r) {
        r.write(body, "application/json", QHttpServerResponder::StatusCode(status));
    };
    // A hold applies on the exact key or on the whole route: "stats:7" is parked by a hold on
    // "stats:7" or on "stats".
    const bool held = m_holding.value(holdKey) || m_holding.value(route) ||
                      (holdKey.contains(QLatin1Char(':')) && m_holding.value(holdKey.section(QLatin1Char(':'), 0, 0)));
    if (held) {
        // The responder moves into the parked entry, which keeps the request open, so resp must
        // not be used afterwards; hence the return.
        m_held.push_back(Held{holdKey, std::make_unique<QHttpServerResponder>(std::move(resp)), answer});
        return;
    }
    answer(resp);
}

void StaffPagesEndpoints::seedBans(const QString& roomId)
{
    if (m_seeded.value(roomId) || roomId != QLatin1String("1001"))
        return;
    // Marked once per room, so a later call from banned() or backup() can't bring back a seeded
    // ban that was lifted in the meantime.
    m_seeded.insert(roomId, true);
    RoomAdmin& admin = RoomAdmin::of(m_standIn);
    // The three entries differ in which fields they have: the first is complete and has markup in
    // its reason, the second lacks name, role and reason, the third lacks the banning person's
    // name, the date and the reason.
    admin.ban(roomId, QStringLiteral("seed-banned-1"), false, false,
              QJsonObject{{QStringLiteral("name"), QStringLiteral("Banned Bilal")},
                          {QStringLiteral("byName"), QStringLiteral("Master Mona")},
                          {QStringLiteral("byRole"), QStringLiteral("master")},
                          {QStringLiteral("reason"), QStringLiteral("spam <b>links</b>")},
                          {QStringLiteral("createdAt"), QStringLiteral("2026-12-29T10:30:00Z")}});
    admin.ban(roomId, QStringLiteral("seed-banned-2"), false, false,
              QJsonObject{{QStringLiteral("byName"), QStringLiteral("Sara")},
                          {QStringLiteral("createdAt"), QStringLiteral("2026-12-29T11:00:00Z")}});
    admin.ban(roomId, QStringLiteral("seed-banned-3"), false, true,
              QJsonObject{{QStringLiteral("name"), QStringLiteral("Role Only Rami")},
                          {QStringLiteral("byRole"), QStringLiteral("support")}});
}

StaffPagesEndpoints::Reply StaffPagesEndpoints::banned(const QString& roomId, const RoomGrant& caller)
{
    // Either a staff role or the single permission is enough. The refusal carries the same reason
    // serve() gives to non-members on this route.
    if (!RoomAdmin::isStaffRole(caller.member.role) &&
        !caller.permissions.contains(QStringLiteral("user.ban_room")))
        return {403, refusal(QStringLiteral("no_permission"))};
    seedBans(roomId);
    Reply r;
    r.list = RoomAdmin::of(m_standIn).bannedIn(roomId);
    return r;
}

StaffPagesEndpoints::Reply StaffPagesEndpoints::backup(const QString& roomId, const RoomGrant& caller,
                                                       const QHttpServerRequest& req)
{
    if (!RoomLogs::isOwnerRole(caller.member.role))
        return {403, QJsonObject{{QStringLiteral("reason"), QStringLiteral("forbidden")}}};
    RoomAdmin& admin = RoomAdmin::of(m_standIn);
    switch (req.method()) {
    case QHttpServerRequest::Method::Get: {
        const auto it = m_backups.constFind(roomId);
        if (it == m_backups.constEnd())
            return {200, QJsonObject{{QStringLiteral("backup"), QJsonObject{{QStringLiteral("exists"), false}}}}};
        // Everyone whose saved role isn't "guest" counts: master, guest and support make 2. The
        // figures come from the saved copy, not from the room as it is now.
        int moderators = 0;
        for (const QJsonValue& v : it->value(QLatin1String("roles")).toArray())
            if (v.toObject().value(QLatin1String("role")).toString() != QLatin1String("guest"))
                ++moderators;
        return {200, QJsonObject{{QStringLiteral("backup"),
                                  QJsonObject{{QStringLiteral("exists"), true},
                                              {QStringLiteral("savedAt"), it->value(QLatin1String("savedAt"))},
                                              {QStringLiteral("moderators"), moderators},
                                              {QStringLiteral("bans"), it->value(QLatin1String("bans")).toArray().size()},
                                              {QStringLiteral("blocks"),
                                               it->value(QLatin1String("blocks")).toObject().size()}}}}};
    }
    case QHttpServerRequest::Method::Post:
        seedBans(roomId);
        // A room has one backup; saving again replaces the earlier one along with its time, which
        // is in UTC.
        m_backups.insert(roomId,
                         QJsonObject{{QStringLiteral("savedAt"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)},
                                     {QStringLiteral("roles"), admin.rolesCopy(roomId)},
                                     {QStringLiteral("bans"), admin.roomBansCopy(roomId)},
                                     {QStringLiteral("blocks"), RoomSessionEndpoints::of(m_standIn).blocksOf(roomId)}});
        return {200, done()};
    case QHttpServerRequest::Method::Delete:
        // remove() returns how many entries went, so deleting a second time gives 404.
        if (m_backups.remove(roomId) == 0)
            return {404, QJsonObject{{QStringLiteral("reason"), QStringLiteral("no_backup")}}};
        return {200, done()};
    default:
        return {405, QJsonObject{{QStringLiteral("reason"), QStringLiteral("method_not_allowed")}}};
    }
}

StaffPagesEndpoints::Reply StaffPagesEndpoints::restore(const QString& roomId, const RoomGrant& caller)
{
    if (!RoomLogs::isOwnerRole(caller.member.role))
        return {403, QJsonObject{{QStringLiteral("reason"), QStringLiteral("forbidden")}}};
    // The iterator is used to the end of the method, so nothing called from here may change
    // m_backups. The backup itself stays and can be restored again.
    const auto it = m_backups.constFind(roomId);
    if (it == m_backups.constEnd())
        return {404, QJsonObject{{QStringLiteral("reason"), QStringLiteral("no_backup")}}};
    RoomAdmin& admin = RoomAdmin::of(m_standIn);
    // Goes through the saved roles only, so members who came after the backup keep the role they
    // have now.
    for (const QJsonValue& v : it->value(QLatin1String("roles")).toArray()) {
        const QJsonObject o = v.toObject();
        const QString uid = o.value(QLatin1String("uid")).toString();
        const auto now = admin.member(roomId, uid);
        if (!now)
            continue;  // only members the room still knows get their role back
        // Stays unset when the backup has no colour key, which setMemberRole() can tell apart from
        // a saved but empty colour.
        std::optional<QString> color;
        if (o.contains(QLatin1String("colorKey")))
            color = o.value(QLatin1String("colorKey")).toString();
        const QJsonArray permissions = o.value(QLatin1String("permissions")).toArray();
        // Members who already match are skipped. Arrays compare in order, so the same permissions
        // in another order count as a change.
        if (now->member.role != o.value(QLatin1String("role")).toString() || now->permissions != permissions)
            admin.setMemberRole(roomId, uid, o.value(QLatin1String("role")).toString(), permissions, color);
    }
    admin.restoreRoomBans(roomId, it->value(QLatin1String("bans")).toArray());
    RoomSessionEndpoints::of(m_standIn).setBlocks(roomId, it->value(QLatin1String("blocks")).toObject());
    return {200, done()};
}

StaffPagesEndpoints::Reply StaffPagesEndpoints::stats(const QString& roomId, const RoomGrant& caller,
                                                      const QHttpServerRequest& req)
{
    if (!RoomLogs::isOwnerRole(caller.member.role))
        return {403, refusal(QStringLiteral("forbidden"))};
    const QString daysText = QUrlQuery(req.url()).queryItemValue(QStringLiteral("days"));
    // Compared as text, so a missing value or "07" gives 400 and toInt() below can't fail. This
    // comes before the room check: the unavailable room still answers 400 to a wrong range.
    if (daysText != QLatin1String("7") && daysText != QLatin1String("30"))
        return {400, refusal(QStringLiteral("invalid_days"))};
    if (roomId == kUnavailableRoom)
        return {200, refusal(QStringLiteral("unavailable"))};
    const int days = daysText.toInt();
    QJsonArray list;
    // Read once, so the dates stay consecutive even if midnight passes during the loop.
    const QDate today = QDate::currentDate();
    int visits = 0;
    for (int i = days - 1; i >= 0; --i) {
        // Oldest first; three days carry the edge values 0, 1 and the peak.
        int v = 20 + (i * 37) % 90;
        if (i == 1)
            v = 0;
        else if (i == 2)
            v = 1;
        else if (i == 3)
            v = 1000;
        // Summed after the edge values are set, so the total matches the list. For 7 days: 62 + 25
        // + 78 + 1000 + 1 + 0 + 20 = 1186.
        visits += v;
        list.append(QJsonObject{{QStringLiteral("day"), today.addDays(-i).toString(Qt::ISODate)},
                                {QStringLiteral("visits"), v}});
    }
    QJsonArray hours;
    const int hourCount = roomId == kShortHoursRoom ? 23 : 24;
    int peakHour = 0;
    // Starts below zero so that hour 0, whose value is 0, is accepted as the first peak.
    int peak = -1;
    for (int h = 0; h < hourCount; ++h) {
        const int v = h == 21 ? 140 : (h * 13) % 60;
        // The strict comparison keeps the earliest hour on a tie. The formula stays below 60, so
        // hour 21 with 140 wins.
        if (v > peak) {
            peak = v;
            peakHour = h;
        }
        hours.append(v);
    }
    const QJsonArray mods{QJsonObject{{QStringLiteral("name"), QStringLiteral("Master Mona")}, {QStringLiteral("count"), 42}},
                          QJsonObject{{QStringLiteral("name"), QStringLiteral("Mod Maha")}, {QStringLiteral("count"), 17}},
                          QJsonObject{{QStringLiteral("name"), QStringLiteral("Mod Majid")}, {QStringLiteral("count"), 3}}};
    // "peak" is written out as 1000 and has to follow the edge value in the loop above; ordinary
    // days reach at most 109. Only visits, list, hours and peakHour are computed.
    return {200, QJsonObject{{QStringLiteral("ok"), true},
                             {QStringLiteral("presentNow"), 5},
                             {QStringLiteral("today"), QJsonObject{{QStringLiteral("visits"), 31},
                                                                   {QStringLiteral("uniques"), 12},
                                                                   {QStringLiteral("peak"), 9}}},
                             {QStringLiteral("visits"), visits},
                             {QStringLiteral("avgUniques"), 14.7},
                             {QStringLiteral("peak"), 1000},
                             {QStringLiteral("list"), list},
                             {QStringLiteral("hours"), hours},
                             {QStringLiteral("peakHour"), peakHour},
                             {QStringLiteral("mods"), mods}}};
}

}  // namespace kv::standin
