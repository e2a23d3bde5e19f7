/*
 * Answers the PUT requests that change a room's settings and keeps the rooms' settings, members
 * and bans in memory. The constructor registers the routes; serveMedia records a request, and
 * respond, at once or on release from hold, picks a handler by route name. A handler checks the
 * caller's recorded rights, then the value, then stores it with setSetting. Settings are a seed
 * read at construction with later changes laid over it, so the seed itself stays untouched.
 * Members must be recorded before a rights check can pass, because the checks look up the bearer's
 * user among them.
 */
#include "RoomAdmin.h"

#include "AuthEndpoints.h"
#include "BackgroundCatalogue.h"
#include "EncodedRoutes.h"
#include "JsonKeyOrder.h"
#include "RoomLogs.h"
#include "RoomSessionEndpoints.h"
#include "SignalServer.h"
#include "StandIn.h"

#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QRegularExpression>

#include <algorithm>

namespace kv::standin {

namespace {

// Shared by allows, allowsCamera and isStaffRole. rankOf spells out the same four roles itself, so
// a role added here alone would pass the rights checks yet rank as 1, like an ordinary room role.
const QStringList kStaffRoles{QStringLiteral("master"), QStringLiteral("orange"), QStringLiteral("support"),
                              QStringLiteral("admin")};
const QStringList kLevels{QStringLiteral("everyone"), QStringLiteral("moderators"), QStringLiteral("none")};

// Runs once, from the constructor. A file that cannot be opened, or one that is not valid JSON,
// gives an empty object, and rooms then start without seeded settings instead of failing.
QJsonObject readRooms()
{
    QFile f(QStringLiteral(KV_STANDIN_DATA_DIR "/entry/accounts.json"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object().value(QLatin1String("rooms")).toObject();
}

QJsonObject refusal(const QString& reason)
{
    return QJsonObject{{QStringLiteral("ok"), false}, {QStringLiteral("reason"), reason}};
}

// A seeded text may name the stand-in's own address as "{base}".
QJsonValue withBase(const QJsonValue& v, const QString& base)
{
    // Other types, including undefined for a missing key, pass through unchanged; settings()
    // relies on that for rooms without a background.
    if (v.isString())
        return QJsonValue(v.toString().replace(QLatin1String("{base}"), base));
    return v;
}

}  // namespace

// Being a QObject child of the StandIn ties the lifetime to it and is also how of() finds the
// instance.
RoomAdmin::RoomAdmin(StandIn& standIn) : QObject(&standIn), m_standIn(standIn), m_seed(readRooms())
{
    // Each name here also needs its branch in respond and its row in logSettingChange. A name
    // without a branch would be handled as "mic-access", the final else there.
    for (const char* name :
         {"camera-access", "private-access", "mic-access", "lock", "background", "bar-colors", "welcome"}) {
        const QString route = QLatin1String(name);
        // The route is captured by value because the handler runs long after this loop's variable
        // is gone.
        m_standIn.routes().add(
            QStringLiteral("/rooms/<arg>/media/") + route,
            [this, route](const QStringList& args, const QHttpServerRequest& req, QHttpServerResponder&& resp) {
                // The target as sent, before decoding: tests look at what went over the wire.
                const QString path = req.url().path(QUrl::FullyEncoded);
                const QString prefix = QStringLiteral("/rooms/");
                // For "/rooms/a%20b/media/lock" the prefix is 7 long and "/media/" starts at 12,
                // so mid(7, 5) gives "a%20b". The comparison with the prefix size covers both a
                // failed search (-1) and an empty id, which give an empty target.
                const qsizetype end = path.lastIndexOf(QStringLiteral("/media/"));
                const QString target = end > prefix.size() ? path.mid(prefix.size(), end - prefix.size()) : QString();
                serveMedia(route, target, args.at(0), req, std::move(resp));
            });
    }
}

RoomAdmin::~RoomAdmin() = default;

RoomAdmin& RoomAdmin::of(StandIn& standIn)
{
    // The result is dereferenced unchecked, so a RoomAdmin must already have been constructed on
    // this StandIn.
    return *standIn.findChild<RoomAdmin*>(QString(), Qt::FindDirectChildrenOnly);
}

QJsonObject RoomAdmin::settings(const QString& roomId) const
{
    // Works on a copy of the seed, and changed keys replace seeded ones whole: a changed
    // "barColors" is not merged with the seeded object. A change to null stays visible as null.
    QJsonObject s = m_seed.value(roomId).toObject();
    const QJsonObject changes = m_changes.value(roomId);
    for (auto it = changes.begin(); it != changes.end(); ++it)
        s.insert(it.key(), it.value());
    // "{base}" is expanded on each read, so what is stored keeps the placeholder and the result
    // follows the current base URL.
    const QString base = m_standIn.baseUrl().toString();
    s.insert(QStringLiteral("background"), withBase(s.value(QLatin1String("background")), base));
    // Keeps the key absent for a room that has no background, so readers can tell that from a
    // stored value.
    if (s.value(QLatin1String("background")).isUndefined())
        s.remove(QStringLiteral("background"));
    return s;
}

bool RoomAdmin::changedSince(const QString& roomId, const QString& key) const
{
    // Tests for presence, not difference: a setting saved again with its seeded value still counts
    // as changed.
    return m_changes.value(roomId).contains(key);
}

void RoomAdmin::setSetting(const QString& roomId, const QString& key, const QJsonValue& value)
{
    // Checks neither rights nor values; the handlers do that first. Passing undefined removes the
    // change, as QJsonObject does on insert, and the seeded value shows again.
    m_changes[roomId].insert(key, value);
}

void RoomAdmin::recordMember(const QString& roomId, const RoomGrant& grant)
{
    // The identity is the key that later lookups compare with the bearer's user id. Recording the
    // same identity again replaces the earlier grant, including any role set since.
    m_members[roomId].insert(grant.member.identity, grant);
}

// Returns a copy, so the result stays valid when the member is changed or recorded again, but does
// not follow such changes.
std::optional<RoomGrant> RoomAdmin::member(const QString& roomId, const QString& userId) const
{
    const auto room = m_members.constFind(roomId);
    if (room == m_members.constEnd())
        return std::nullopt;
    const auto g = room->constFind(userId);
    if (g == room->constEnd())
        return std::nullopt;
    return *g;
}

bool RoomAdmin::allows(const QString& roomId, const QString& userId, const QString& key) const
{
    // Someone not recorded in this room has no rights here, whatever their role in another room.
    // Keys must match exactly.
    const auto m = member(roomId, userId);
    return m && (kStaffRoles.contains(m->member.role) || m->permissions.contains(key));
}

bool RoomAdmin::allowsCamera(const QString& roomId, const QString& userId) const
{
    // A missing or non-string level counts as "everyone", while an unknown string is refused
    // further down.
    const QString level = settings(roomId).value(QStringLiteral("accessCamera")).toString(QStringLiteral("everyone"));
    // Returned before the member lookup, so even a user who was never recorded passes at this
    // level.
    if (level == QLatin1String("everyone"))
        return true;
    if (level != QLatin1String("moderators"))
        return false;
    const auto m = member(roomId, userId);
    // Unlike allows(), no particular key is asked for: a member holding just "room.lock" counts as
    // a moderator here.
    return m && (kStaffRoles.contains(m->member.role) || !m->permissions.isEmpty());
}

int RoomAdmin::rankOf(const QString& role)
{
    if (role == QLatin1String("admin"))
        return 5;
    if (role == QLatin1String("support"))
        return 4;
    if (role == QLatin1String("master"))
        return 3;
    if (role == QLatin1String("orange"))
        return 2;
    // An empty role ranks with guests; other names not listed above fall through to 1, so they
    // outrank guests and stay below staff.
    if (role.isEmpty() || role == QLatin1String("guest"))
        return 0;
    return 1;
}

bool RoomAdmin::outranks(const QString& actorRole, const QString& targetRole)
{
    // Equal ranks fail: support against support is 4 > 4, while master against orange is 3 > 2 and
    // passes.
    return rankOf(actorRole) > rankOf(targetRole);
}

bool RoomAdmin::isStaffRole(const QString& role) { return kStaffRoles.contains(role); }

void RoomAdmin::ban(const QString& roomId, const QString& userId, bool everywhere, bool withIp,
                    const QJsonObject& details)
{
    QJsonObject d = details;
    // Kept among the details so that roomBansCopy carries it and restoreRoomBans can read it back;
    // bannedIn filters it out.
    d.insert(QStringLiteral("withIp"), withIp);
    if (everywhere) {
        // The flag and the details live in two hashes that must be written together, since
        // bannedIn needs both. Banning the same user again in the same scope overwrites the entry
        // and gives it a new order number, moving it to the end of the list.
        m_globalBans.insert(userId, withIp);
        m_globalDetails.insert(userId, BanDetails{roomId, d, ++m_banOrder});
    } else {
        m_roomBans[roomId].insert(userId, withIp);
        m_banDetails[roomId].insert(userId, BanDetails{roomId, d, ++m_banOrder});
    }
}

QJsonArray RoomAdmin::bannedIn(const QString& roomId) const
{
    // Rows carry their order number because QHash iterates in no useful order; both kinds of ban
    // draw from the same counter, so they can be sorted together.
    QList<std::pair<quint64, QJsonObject>> rows;
    auto add = [&rows](const QString& uid, const BanDetails& b) {
        QJsonObject row{{QStringLiteral("uid"), uid}};
        for (auto it = b.details.begin(); it != b.details.end(); ++it)
            if (it.key() != QLatin1String("withIp"))
                row.insert(it.key(), it.value());
        rows.append({b.order, row});
    };
    const auto inRoom = m_banDetails.value(roomId);
    for (auto it = inRoom.begin(); it != inRoom.end(); ++it)
        if (m_roomBans.value(roomId).contains(it.key()))
            add(it.key(), it.value());
    // A user with a room ban here and a global ban made from here gets two rows.
    for (auto it = m_globalDetails.begin(); it != m_globalDetails.end(); ++it)
        if (it->roomId == roomId && m_globalBans.contains(it.key()))
            add(it.key(), it.value());
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QJsonArray out;
    for (const auto& r : rows)
        out.append(r.second);
    return out;
}

QJsonArray RoomAdmin::roomBansCopy(const QString& roomId) const
{
    QJsonArray out;
    const auto bans = m_roomBans.value(roomId);
    for (auto it = bans.begin(); it != bans.end(); ++it) {
        // Nests the details under their own key, unlike the flat rows of bannedIn, so
        // restoreRoomBans can hand them back to ban() as they were.
        const BanDetails b = m_banDetails.value(roomId).value(it.key());
        out.append(QJsonObject{{QStringLiteral("uid"), it.key()}, {QStringLiteral("details"), b.details}});
    }
    return out;
}

void RoomAdmin::restoreRoomBans(const QString& roomId, const QJsonArray& copy)
{
    // Cleared first, so bans made after the copy was taken disappear too. Global bans are left as
    // they are.
    m_roomBans.remove(roomId);
    m_banDetails.remove(roomId);
    for (const QJsonValue& v : copy) {
        const QJsonObject o = v.toObject();
        const QJsonObject d = o.value(QLatin1String("details")).toObject();
        ban(roomId, o.value(QLatin1String("uid")).toString(), false, d.value(QLatin1String("withIp")).toBool(), d);
    }
}

QJsonArray RoomAdmin::rolesCopy(const QString& roomId) const
{
    QJsonArray out;
    const auto members = m_members.value(roomId);
    for (auto it = members.begin(); it != members.end(); ++it) {
        QJsonObject o{{QStringLiteral("uid"), it.key()},
                      {QStringLiteral("role"), it->member.role},
                      {QStringLiteral("permissions"), it->permissions}};
        // The key is left out, not set to null, for a member without a colour.
        if (it->member.colorKey)
            o.insert(QStringLiteral("colorKey"), *it->member.colorKey);
        out.append(o);
    }
    return out;
}

bool RoomAdmin::unban(const QString& roomId, const QString& userId)
{
    // Both removals run before the results are combined; putting them straight into the || would
    // skip the global one whenever a room ban was found. A global ban is lifted from whichever
    // room this is called for.
    const bool inRoom = m_roomBans[roomId].remove(userId) > 0;
    const bool everywhere = m_globalBans.remove(userId) > 0;
    m_banDetails[roomId].remove(userId);
    if (everywhere)
        m_globalDetails.remove(userId);
    return inRoom || everywhere;
}

std::optional<QString> RoomAdmin::banOf(const QString& roomId, const QString& userId) const
{
    // Checked first, so a user banned both ways is reported as "global".
    if (m_globalBans.contains(userId))
        return QStringLiteral("global");
    if (m_roomBans.value(roomId).contains(userId))
        return QStringLiteral("room");
    return std::nullopt;
}

void RoomAdmin::setMemberRole(const QString& roomId, const QString& userId, const QString& role,
                              const QJsonArray& permissions, const std::optional<QString>& colorKey)
{
    // An unknown room or member is ignored: nothing is created and no packet goes out.
    auto room = m_members.find(roomId);
    if (room == m_members.end())
        return;
    auto m = room->find(userId);
    if (m == room->end())
        return;
    // All three values are replaced, so an absent colour key clears the old one and an empty
    // permissions array takes all keys away. They are stored before the packet is sent, and the
    // next rights check already uses them.
    m->member.role = role;
    m->member.colorKey = colorKey;
    m->permissions = permissions;
    QJsonObject event{{QStringLiteral("action"), QStringLiteral("role_update")},
                      {QStringLiteral("targetUid"), userId},
                      {QStringLiteral("targetName"), m->member.name},
                      {QStringLiteral("role"), role},
                      {QStringLiteral("permissions"), permissions}};
    if (colorKey)
        event.insert(QStringLiteral("colorKey"), *colorKey);
    RoomSessionEndpoints::of(m_standIn).sendModeration(roomId, event);
}

void RoomAdmin::setRawAnswer(const QString& route, int status, QByteArray body)
{
    // Such a request is still recorded and signalled, but respond returns before any handler runs,
    // so no setting changes.
    m_raw.set(route, status, std::move(body));
}

void RoomAdmin::setHeld(bool held)
{
    // The flag is cleared before the release, so a request arriving from then on is answered
    // directly instead of being held.
    m_holding = held;
    if (!held)
        m_held.release();
}

void RoomAdmin::serveMedia(const QString& route, const QString& target, const QString& roomId,
                           const QHttpServerRequest& req, QHttpServerResponder&& resp)
{
    // When this returns true the request ends here, neither recorded nor signalled.
    if (m_standIn.swallow(resp))
        return;
    // Refused before recording, so requests() lists PUTs alone.
    if (req.method() != QHttpServerRequest::Method::Put) {
        resp.write(QHttpServerResponder::StatusCode::MethodNotAllowed);
        return;
    }
    AdminRequest r;
    r.route = route;
    r.target = target;
    r.roomId = roomId;
    // A request without a valid bearer is recorded with an empty user, which respond turns into
    // the 401.
    r.userId = m_standIn.auth().bearerUser(req).value_or(QString());
    // Taken from the raw bytes because QJsonObject does not keep the order in which keys were
    // sent.
    r.bodyKeys = keyOrder(req.body());
    // A malformed or non-object body becomes an empty object, so a caller with the right gets
    // "invalid_value" from the handlers and not a parse error.
    r.body = QJsonDocument::fromJson(req.body()).object();
    // Recorded before the signal, so a slot that reads requests() finds this one already there,
    // held or not.
    m_requests.append(r);
    Q_EMIT requestReceived(route);
    if (m_holding) {
        // The request is captured by value since it outlives this call. Rights and settings are
        // judged on release: a role changed while the request was held affects its answer.
        m_held.hold(std::move(resp), [this, r](QHttpServerResponder& out) { respond(r, out); });
        return;
    }
    respond(r, resp);
}

void RoomAdmin::respond(const AdminRequest& r, QHttpServerResponder& resp)
{
    if (m_raw.answer(r.route, resp))
        return;
    Reply reply;
    // Must be read before the handler stores anything, or the log would show the new value as the
    // old one too.
    const QJsonObject before = settings(r.roomId);
    if (r.userId.isEmpty())
        reply = {401, refusal(QStringLiteral("unauthorized"))};
    else if (r.route == QLatin1String("camera-access"))
        reply = accessLevel(r, "room.access_control", "accessCamera", "camAccess");
    else if (r.route == QLatin1String("private-access"))
        reply = accessLevel(r, "room.access_control", "accessPrivate", "pmAccess");
    else if (r.route == QLatin1String("lock"))
        reply = lock(r);
    else if (r.route == QLatin1String("background"))
        reply = background(r);
    else if (r.route == QLatin1String("bar-colors"))
        reply = barColors(r);
    else if (r.route == QLatin1String("welcome"))
        reply = welcome(r);
    else
        reply = accessLevel(r, "room.mic_times", "accessMic", "micAccess");
    // Refusals also carry status 200, so "ok" decides, not the status. Saving an unchanged value
    // is logged as well.
    if (reply.body.value(QLatin1String("ok")).toBool())
        logSettingChange(r, before);
    resp.write(QJsonDocument(reply.body).toJson(QJsonDocument::Compact), "application/json",
               QHttpServerResponder::StatusCode(reply.status));
}

void RoomAdmin::logSettingChange(const AdminRequest& r, const QJsonObject& before)
{
    // The stored key of each page and the code the log names it by.
    static const QHash<QString, std::pair<QString, QString>> codes{
        {QStringLiteral("camera-access"), {QStringLiteral("accessCamera"), QStringLiteral("camera_access")}},
        {QStringLiteral("private-access"), {QStringLiteral("accessPrivate"), QStringLiteral("private_access")}},
        {QStringLiteral("mic-access"), {QStringLiteral("accessMic"), QStringLiteral("mic_access")}},
        {QStringLiteral("lock"), {QStringLiteral("lockMode"), QStringLiteral("room_lock")}},
        {QStringLiteral("background"), {QStringLiteral("background"), QStringLiteral("background")}},
        {QStringLiteral("bar-colors"), {QStringLiteral("barColors"), QStringLiteral("bar_colors")}},
        {QStringLiteral("welcome"), {QStringLiteral("welcomeMessage"), QStringLiteral("welcome_msg")}},
    };
    // For "lock" the row names just "lockMode", so the door code and the reason stay out of the
    // log.
    const auto it = codes.constFind(r.route);
    if (it == codes.constEnd())
        return;
    // Read back through settings(), so both sides have had "{base}" expanded the same way. A
    // setting that had no earlier value is undefined, and QJsonObject then leaves "from" out.
    const QJsonObject after = settings(r.roomId);
    RoomLogs::of(m_standIn).appendAction(r.roomId, r.userId, QStringLiteral("settings_change"), {},
                                         QJsonObject{{QStringLiteral("setting"), it->second},
                                                     {QStringLiteral("from"), before.value(it->first)},
                                                     {QStringLiteral("to"), after.value(it->first)}});
}

RoomAdmin::Reply RoomAdmin::accessLevel(const AdminRequest& r, const char* permission, const char* settingKey,
                                        const char* liveKey)
{
    // The recorded rights decide, never the caller's word.
    if (!allows(r.roomId, r.userId, QLatin1String(permission)))
        return {200, refusal(QStringLiteral("no_permission"))};
    const QJsonValue value = r.body.value(QLatin1String("value"));
    // Comes after the rights check, so a caller without the right learns nothing about whether the
    // value was acceptable.
    if (!value.isString() || !kLevels.contains(value.toString()))
        return {200, refusal(QStringLiteral("invalid_value"))};
    // The stored and the broadcast names differ: the camera level is kept as "accessCamera" but
    // sent as "camAccess".
    setSetting(r.roomId, QLatin1String(settingKey), value);
    m_standIn.signalServer().sendServerData(
        r.roomId, QJsonDocument(QJsonObject{{QStringLiteral("type"), QStringLiteral("system")},
                                            {QLatin1String(liveKey), value}})
                      .toJson(QJsonDocument::Compact));
    return {200, QJsonObject{{QStringLiteral("ok"), true}, {QStringLiteral("value"), value}}};
}

namespace {

QJsonObject saved(const QJsonValue& value)
{
    return QJsonObject{{QStringLiteral("ok"), true}, {QStringLiteral("value"), value}};
}

bool isHexColor(const QJsonValue& v)
{
    // The short form "#fff" does not match; six digits are required.
    static const QRegularExpression hex(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    return v.isString() && hex.match(v.toString()).hasMatch();
}

// Accepts a missing key as well as null, and callers treat the two differently: barColors leaves a
// missing colour out, welcome stores it as null.
bool isColorOrNull(const QJsonValue& v) { return v.isUndefined() || v.isNull() || isHexColor(v); }

}  // namespace

// Sends one compact object such as {"type":"system","background":"none"}. It stores nothing, so
// callers save the setting first.
void RoomAdmin::tellRoom(const QString& roomId, const QString& key, const QJsonValue& value)
{
    m_standIn.signalServer().sendServerData(
        roomId,
        QJsonDocument(QJsonObject{{QStringLiteral("type"), QStringLiteral("system")}, {key, value}})
            .toJson(QJsonDocument::Compact));
}

RoomAdmin::Reply RoomAdmin::lock(const AdminRequest& r)
{
    if (!allows(r.roomId, r.userId, QStringLiteral("room.lock")))
        return {200, refusal(QStringLiteral("no_permission"))};
    const QJsonValue mode = r.body.value(QLatin1String("mode"));
    static const QStringList modes{QStringLiteral("open"), QStringLiteral("code"), QStringLiteral("none")};
    if (!mode.isString() || !modes.contains(mode.toString()))
        return {200, refusal(QStringLiteral("invalid_value"))};
    const QString m = mode.toString();
    // Null unless the mode uses them, so a change of mode overwrites a code or reason left from
    // the previous one.
    QJsonValue code = QJsonValue::Null;
    QJsonValue reason = QJsonValue::Null;
    if (m == QLatin1String("code")) {
        static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
        code = r.body.value(QLatin1String("code"));
        // The code must be a JSON string: "0042" passes, the number 1234 does not.
        if (!code.isString() || !fourDigits.match(code.toString()).hasMatch())
            return {200, refusal(QStringLiteral("invalid_code"))};
    } else if (m == QLatin1String("none")) {
        reason = r.body.value(QLatin1String("reason"));
        // A missing reason becomes an empty string, while an explicit null fails the string test
        // below.
        if (reason.isUndefined())
            reason = QString();
        if (!reason.isString() || reason.toString().size() > 120)
            return {200, refusal(QStringLiteral("invalid_value"))};
    }
    // Reached after all checks, so a refusal leaves the old lock intact. The four keys are written
    // together to agree: mode "none" without a reason gives locked true, a null code and an empty
    // reason, while "code" leaves locked false.
    setSetting(r.roomId, QStringLiteral("lockMode"), m);
    setSetting(r.roomId, QStringLiteral("locked"), m == QLatin1String("none"));
    setSetting(r.roomId, QStringLiteral("code"), code);
    setSetting(r.roomId, QStringLiteral("lockReason"), reason);
    return {200, saved(m)};
}

RoomAdmin::Reply RoomAdmin::background(const AdminRequest& r)
{
    if (!allows(r.roomId, r.userId, QStringLiteral("room.background")))
        return {200, refusal(QStringLiteral("no_permission"))};
    const QJsonValue value = r.body.value(QLatin1String("value"));
    // "none" is accepted on its own, without asking the catalogue.
    const bool known = value.isString() && (value.toString() == QLatin1String("none") ||
                                            BackgroundCatalogue::of(m_standIn).offers(value.toString()));
    if (!known)
        return {200, refusal(QStringLiteral("invalid_value"))};
    setSetting(r.roomId, QStringLiteral("background"), value);
    tellRoom(r.roomId, QStringLiteral("background"), value);
    return {200, saved(value)};
}

RoomAdmin::Reply RoomAdmin::barColors(const AdminRequest& r)
{
    if (!allows(r.roomId, r.userId, QStringLiteral("room.bar_colors")))
        return {200, refusal(QStringLiteral("no_permission"))};
    // A value that is not an object turns into an empty one and is refused below for its missing
    // "top".
    const QJsonObject value = r.body.value(QLatin1String("value")).toObject();
    QJsonObject stored;
    for (const char* bar : {"top", "bottom"}) {
        const QJsonValue v = value.value(QLatin1String(bar));
        if (!v.isObject())
            return {200, refusal(QStringLiteral("invalid_value"))};
        QJsonObject kept;
        // Just these three keys are copied, so others sent along are dropped without a refusal.
        for (const char* key : {"bg", "bg2", "fg"}) {
            const QJsonValue c = v.toObject().value(QLatin1String(key));
            if (!isColorOrNull(c))
                return {200, refusal(QStringLiteral("invalid_value"))};
            // {"bg": "#a1b2c3", "fg": null} is kept as {"bg": "#A1B2C3", "fg": null}, with "bg2"
            // absent.
            if (!c.isUndefined())
                kept.insert(QLatin1String(key), c.isNull() ? QJsonValue::Null : QJsonValue(c.toString().toUpper()));
        }
        stored.insert(QLatin1String(bar), kept);
    }
    // Replaces both bars whole, so a colour missing from this request is gone even if an earlier
    // save had it.
    setSetting(r.roomId, QStringLiteral("barColors"), stored);
    tellRoom(r.roomId, QStringLiteral("barColors"), stored);
    return {200, saved(stored)};
}

RoomAdmin::Reply RoomAdmin::welcome(const AdminRequest& r)
{
    if (!allows(r.roomId, r.userId, QStringLiteral("room.welcome_msg")))
        return {200, refusal(QStringLiteral("no_permission"))};
    const QJsonValue value = r.body.value(QLatin1String("value"));
    const QJsonObject o = value.toObject();
    const QJsonValue text = o.value(QLatin1String("text"));
    const QJsonValue bg = o.value(QLatin1String("bg"));
    const QJsonValue fg = o.value(QLatin1String("fg"));
    // An empty text is allowed. The length counts UTF-16 units, so a character outside the basic
    // plane takes two of the 500.
    if (!value.isObject() || !text.isString() || text.toString().size() > 500 || !isColorOrNull(bg) ||
        !isColorOrNull(fg))
        return {200, refusal(QStringLiteral("invalid_value"))};
    // Built afresh so that all three keys are present and unknown ones are dropped. Colours keep
    // the letter case they were sent in, unlike the bar colours.
    const QJsonObject stored{{QStringLiteral("text"), text},
                             {QStringLiteral("bg"), bg.isString() ? bg : QJsonValue::Null},
                             {QStringLiteral("fg"), fg.isString() ? fg : QJsonValue::Null}};
    setSetting(r.roomId, QStringLiteral("welcomeMessage"), stored);
    return {200, saved(stored)};
}

}  // namespace kv::standin
