/*
 * Serves the room role, royal moderator, PIN and member-code routes from in-memory tables filled
 * once from a JSON seed. A request goes from serve(), which records it and may park it, to
 * respond(), where a preset raw answer can end it, then to answer(), which calls decide() and logs
 * a successful change. decide() works out the caller's recorded rights and picks a handler; the
 * handlers validate first and touch the tables last, so a refusal leaves the role rows as they
 * were. The removals and the PIN change share checkPin() and its per-room counter and lock. Rank
 * and colour permissions are read from RoleColorsEndpoint at the time of use.
 */
#include "RoleEndpoints.h"

#include "AuthEndpoints.h"
#include "EncodedRoutes.h"
#include "JsonKeyOrder.h"
#include "RoleColorsEndpoint.h"
#include "RoomAdmin.h"
#include "RoomLogs.h"
#include "RoomEntryEndpoints.h"
#include "StandIn.h"

#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QRegularExpression>

namespace kv::standin {

namespace {

constexpr int kPinTries = 5;
constexpr int kPinLockMinutes = 15;

// Colours that createRole(), updateRole() and a royal grant refuse to hand out. An "orange" row
// gets its colour from adopt() or from the seed instead.
const QStringList kReservedColors{QStringLiteral("master"), QStringLiteral("orange"), QStringLiteral("royal")};

// answer() reads "ok" to decide whether to log, so a refusal must carry false here.
QJsonObject refusal(const QString& reason)
{
    return QJsonObject{{QStringLiteral("ok"), false}, {QStringLiteral("reason"), reason}};
}

// The true "ok" is what makes answer() call logChange(), so a handler returns this only after its
// change is stored.
QJsonObject okBody() { return QJsonObject{{QStringLiteral("ok"), true}}; }

// Owner roles pass every colour comparison in outranksColor() and may set the PIN and handle
// member codes. "master" is an owner but is missing from isExempt(), so it still has to give the
// PIN.
bool isOwner(const QString& role)
{
    return role == QLatin1String("master") || role == QLatin1String("support") || role == QLatin1String("admin");
}

bool isExempt(const QString& role) { return role == QLatin1String("support") || role == QLatin1String("admin"); }

// The PIN has to be a JSON string, so that a leading zero survives: "0123" passes, the number 1234
// does not. "123" is too short and "123456789" too long.
bool isValidPin(const QJsonValue& v)
{
    static const QRegularExpression pin(QStringLiteral("^[0-9]{4,8}$"));
    return v.isString() && pin.match(v.toString()).hasMatch();
}

// The returned text is matched in decide() and logChange() and forms the first half of a raw
// answer's key, such as "DELETE role". A method outside the list becomes "OTHER", which no branch
// of decide() accepts, so a signed-in caller gets 405.
QString methodName(QHttpServerRequest::Method m)
{
    switch (m) {
    case QHttpServerRequest::Method::Get:
        return QStringLiteral("GET");
    case QHttpServerRequest::Method::Post:
        return QStringLiteral("POST");
    case QHttpServerRequest::Method::Put:
        return QStringLiteral("PUT");
    case QHttpServerRequest::Method::Patch:
        return QStringLiteral("PATCH");
    case QHttpServerRequest::Method::Delete:
        return QStringLiteral("DELETE");
    default:
        return QStringLiteral("OTHER");
    }
}

// Works on its own copy of the row, so the stored one keeps the password that loginAccount()
// needs. Rows that leave through roles() or role() pass through here.
QJsonObject publicRow(QJsonObject row)
{
    row.remove(QStringLiteral("password"));
    return row;
}

// Every element a text.
bool isKeyList(const QJsonValue& v)
{
    // A missing field is no array either and fails here, while an empty array passes: a role may
    // be created with no permissions at all.
    if (!v.isArray())
        return false;
    for (const QJsonValue& e : v.toArray())
        if (!e.isString())
            return false;
    return true;
}

}  // namespace

// The StandIn becomes the QObject parent, which gives it ownership and lets of() find this object
// among its direct children.
RoleEndpoints::RoleEndpoints(StandIn& standIn) : QObject(&standIn), m_standIn(standIn)
{
    // If the file can't be opened, the object still works: there are no rooms, PINs or codes, and
    // the quota keeps its initial value from the class.
    QFile f(QStringLiteral(KV_STANDIN_DATA_DIR "/room/roles.json"));
    if (f.open(QIODevice::ReadOnly)) {
        const QJsonObject seed = QJsonDocument::fromJson(f.readAll()).object();
        // 12 also applies when the seed has no "quota" or one that is not a number.
        m_quota = seed.value(QLatin1String("quota")).toInt(12);
        m_codes = seed.value(QLatin1String("codes")).toArray();
        const QJsonObject rooms = seed.value(QLatin1String("rooms")).toObject();
        for (auto it = rooms.begin(); it != rooms.end(); ++it) {
            const QJsonObject room = it.value().toObject();
            // A room whose "pin" is missing or null gets no entry at all, because the presence of
            // a key in m_pins is what counts as having a PIN.
            if (room.value(QLatin1String("pin")).isString())
                m_pins.insert(it.key(), room.value(QLatin1String("pin")).toString());
            for (const QJsonValue& v : room.value(QLatin1String("roles")).toArray())
                m_roles[it.key()].append(v.toObject());
        }
    }
    // The short route name is fixed at registration and handed on with each request, so the later
    // code compares names and doesn't have to parse the path again.
    auto add = [this](const QString& pattern, const QString& route) {
        m_standIn.routes().add(pattern, [this, route](const QStringList& args, const QHttpServerRequest& req,
                                                      QHttpServerResponder&& resp) {
            serve(route, args, req, std::move(resp));
        });
    };
    add(QStringLiteral("/rooms/<arg>/roles"), QStringLiteral("roles"));
    add(QStringLiteral("/rooms/<arg>/roles/<arg>"), QStringLiteral("role"));
    add(QStringLiteral("/rooms/<arg>/royal-mod"), QStringLiteral("royal-mod"));
    add(QStringLiteral("/rooms/<arg>/role-pin"), QStringLiteral("role-pin"));
    // The lookup and adopt paths also have the shape of the last pattern, with "lookup" or "adopt"
    // as its second argument, and are registered ahead of it.
    add(QStringLiteral("/rooms/<arg>/orange/lookup"), QStringLiteral("orange/lookup"));
    add(QStringLiteral("/rooms/<arg>/orange/adopt"), QStringLiteral("orange/adopt"));
    add(QStringLiteral("/rooms/<arg>/orange/<arg>"), QStringLiteral("orange"));
}

RoleEndpoints::~RoleEndpoints() = default;

// The result of findChild() is dereferenced unchecked, so a RoleEndpoints must already have been
// constructed on this StandIn.
RoleEndpoints& RoleEndpoints::of(StandIn& standIn)
{
    return *standIn.findChild<RoleEndpoints*>(QString(), Qt::FindDirectChildrenOnly);
}

// A room without an entry gives an empty array, not an error, and value() does not create the
// entry.
QJsonArray RoleEndpoints::roles(const QString& roomId) const
{
    QJsonArray out;
    for (const QJsonObject& row : m_roles.value(roomId))
        out.append(publicRow(row));
    return out;
}

std::optional<QJsonObject> RoleEndpoints::role(const QString& roomId, const QString& name) const
{
    const int i = indexOf(roomId, name);
    if (i < 0)
        return std::nullopt;
    return publicRow(m_roles.value(roomId).at(i));
}

// The lock ends by the clock alone. An entry whose time has passed reads as unlocked, so nothing
// has to remove it, and a later lock overwrites it.
bool RoleEndpoints::pinLocked(const QString& roomId) const
{
    const auto it = m_lockedUntil.constFind(roomId);
    return it != m_lockedUntil.constEnd() && QDateTime::currentDateTimeUtc() < *it;
}

// Builds the account from the stored row each time, so a changed password, colour or permission
// list shows at the next call.
std::optional<QJsonObject> RoleEndpoints::loginAccount(const QString& roomId, const QString& name) const
{
    const int i = indexOf(roomId, name);
    if (i < 0)
        return std::nullopt;
    const QJsonObject row = m_roles.value(roomId).at(i);
    // Royal grants and adopted codes are stored without a password, so those rows have no account
    // here.
    if (!row.value(QLatin1String("password")).isString())
        return std::nullopt;
    QJsonArray permissions = row.value(QLatin1String("permissions")).toArray();
    // An explicit null means the role takes its permissions from its colour: first the colour's
    // "permissions" if that is an array, else its "default_permissions". An empty array is not
    // null and stays empty, so [] means no permissions while null means the colour's. A colour
    // that is not in the catalogue gives an empty list.
    if (row.value(QLatin1String("permissions")).isNull()) {
        const QJsonObject color = colorRow(row.value(QLatin1String("color_key")).toString()).value_or(QJsonObject{});
        permissions = color.value(QLatin1String("permissions")).isArray()
                          ? color.value(QLatin1String("permissions")).toArray()
                          : color.value(QLatin1String("default_permissions")).toArray();
    }
    return QJsonObject{{QStringLiteral("room"), roomId},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("password"), row.value(QLatin1String("password"))},
                       {QStringLiteral("role"), QStringLiteral("moderator")},
                       {QStringLiteral("colorKey"), row.value(QLatin1String("color_key"))},
                       {QStringLiteral("permissions"), permissions}};
}

// The stored user id is what updateRole() later uses to pass changed rights on to the holder. A
// name the room doesn't have is ignored, and a second claim replaces the first.
void RoleEndpoints::claim(const QString& roomId, const QString& name, const QString& userId)
{
    const int i = indexOf(roomId, name);
    if (i >= 0)
        m_roles[roomId][i].insert(QStringLiteral("claimed_by_uid"), userId);
}

// Clears the count together with the lock, so the room starts again with the full number of tries.
void RoleEndpoints::endPinLock(const QString& roomId)
{
    m_lockedUntil.remove(roomId);
    m_tries.remove(roomId);
}

void RoleEndpoints::setRawAnswer(const QString& methodRoute, int status, QByteArray body)
{
    m_raw.set(methodRoute, status, std::move(body));
}

void RoleEndpoints::setHeld(bool held)
{
    // The flag only affects requests that arrive later; those already parked stay in m_held until
    // the release below.
    m_holding = held;
    if (!held)
        m_held.release();
}

void RoleEndpoints::releaseNewest()
{
    m_held.releaseNewest();
}

// Goes straight to the table, with no rights check, no PIN and no log row, unlike deleteRole().
void RoleEndpoints::dropRole(const QString& roomId, const QString& name)
{
    const int i = indexOf(roomId, name);
    if (i >= 0)
        m_roles[roomId].removeAt(i);
}

void RoleEndpoints::serve(const QString& route, const QStringList& args, const QHttpServerRequest& req,
                          QHttpServerResponder&& resp)
{
    // Must stay first: a swallowed request is neither recorded nor signalled, and its responder is
    // not used again here.
    if (m_standIn.swallow(resp))
        return;
    RoleRequest r;
    r.method = methodName(req.method());
    r.route = route;
    r.path = req.url().path(QUrl::FullyEncoded);
    r.roomId = args.value(0);
    // QStringList::value() gives an empty text when the pattern has only one argument, so
    // "/rooms/<id>/roles" leaves the name empty.
    r.name = args.value(1);
    // A request without a valid bearer is still recorded, with an empty user, and decide() turns
    // it into a 401.
    r.userId = m_standIn.auth().bearerUser(req).value_or(QString());
    r.raw = req.body();
    // QJsonObject keeps its keys sorted, so the order they were sent in can only come from the raw
    // bytes.
    r.bodyKeys = keyOrder(req.body());
    // A body that is malformed or not an object becomes an empty object. The handlers then see
    // missing fields and need no parse error of their own.
    r.body = QJsonDocument::fromJson(req.body()).object();
    // Appended before the signal, so that a slot connected directly already finds the request in
    // requests().
    m_requests.append(r);
    Q_EMIT requestReceived(route);
    if (m_holding) {
        // The lambda keeps its own copy of the request, since the references passed to serve()
        // don't outlast the call. Nothing is decided yet: rights, PIN and tables are looked at on
        // release, so changes made in the meantime count.
        m_held.hold(std::move(resp), [this, r](QHttpServerResponder& out) { respond(r, out); });
        return;
    }
    respond(r, resp);
}

void RoleEndpoints::respond(const RoleRequest& r, QHttpServerResponder& resp)
{
    // A preset answer ends the request before decide() runs, so it changes no table, uses up no
    // PIN try and writes no log row.
    if (m_raw.answer(r.method + QLatin1Char(' ') + r.route, resp))
        return;
    const Reply reply = answer(r);
    // The test is whether a list was set, not whether it has rows, so a room without roles answers
    // [] and not an empty object.
    const QJsonDocument doc = reply.list ? QJsonDocument(*reply.list) : QJsonDocument(reply.body);
    resp.write(doc.toJson(QJsonDocument::Compact), "application/json", QHttpServerResponder::StatusCode(reply.status));
}

RoleEndpoints::Reply RoleEndpoints::answer(const RoleRequest& r)
{
    // Has to be read before decide(): setPin() stores the new PIN, and afterwards a first PIN
    // could not be told from a changed one.
    const bool hadPin = m_pins.contains(r.roomId);
    Reply reply = decide(r);
    // A role listing fills only the list and leaves the body empty, so it fails this test and
    // isn't logged.
    if (reply.body.value(QLatin1String("ok")).toBool())
        logChange(r, hadPin);
    return reply;
}

// Each change a role call made is one row of the room's moderation log.
void RoleEndpoints::logChange(const RoleRequest& r, bool hadPin)
{
    const QString& m = r.method;
    QString action;
    QString target = r.body.value(QLatin1String("name")).toString();
    QJsonObject extra;
    if (r.route == QLatin1String("roles") && m == QLatin1String("POST")) {
        action = QStringLiteral("mod_add");
    } else if (r.route == QLatin1String("role") && m == QLatin1String("PATCH")) {
        action = QStringLiteral("mod_edit");
        static const QHash<QString, QString> fields{{QStringLiteral("name"), QStringLiteral("name")},
                                                    {QStringLiteral("colorKey"), QStringLiteral("color")},
                                                    {QStringLiteral("password"), QStringLiteral("password")},
                                                    {QStringLiteral("permissions"), QStringLiteral("permissions")},
                                                    {QStringLiteral("deviceLock"), QStringLiteral("device_lock")}};
        QJsonArray changes;
        for (const QString& k : r.bodyKeys)
            if (fields.contains(k))
                changes.append(fields.value(k));
        extra.insert(QStringLiteral("changes"), changes);
        if (r.body.contains(QLatin1String("name")) && r.body.value(QLatin1String("name")).toString() != r.name)
            extra.insert(QStringLiteral("oldName"), r.name);
        else
            target = r.name;
    } else if (r.route == QLatin1String("role") && m == QLatin1String("DELETE")) {
        action = QStringLiteral("mod_remove");
        target = r.name;
    } else if (r.route == QLatin1String("royal-mod")) {
        // The same test as in royal(): a "colorKey" in the body makes the call a grant, its
        // absence a removal.
        action = r.body.contains(QLatin1String("colorKey")) ? QStringLiteral("royal_mod_set")
                                                             : QStringLiteral("royal_mod_remove");
    } else if (r.route == QLatin1String("role-pin") && m == QLatin1String("PUT")) {
        action = hadPin ? QStringLiteral("role_pin_change") : QStringLiteral("role_pin_set");
    } else if (r.route == QLatin1String("orange/adopt")) {
        action = QStringLiteral("orange_add");
    } else if (r.route == QLatin1String("orange") && m == QLatin1String("DELETE")) {
        action = QStringLiteral("orange_remove");
        target = r.name;
    }
    // Reading the PIN state and looking up a code also answer with a true "ok" but change nothing.
    // They match no branch above and end here.
    if (action.isEmpty())
        return;
    RoomLogs& logs = RoomLogs::of(m_standIn);
    logs.appendAction(r.roomId, r.userId, action, {}, extra);
    // The target is a role or code name here, not a member: it goes in as the target's name.
    if (!target.isEmpty()) {
        // Reads the list back, amends its last row and writes the whole list again. This relies on
        // the row just appended being the last, so nothing may log between the two steps.
        QJsonArray rows = logs.list(r.roomId, QStringLiteral("modReports"));
        QJsonObject row = rows.last().toObject();
        row.insert(QStringLiteral("target_name"), target);
        rows.replace(rows.size() - 1, row);
        logs.replaceList(r.roomId, QStringLiteral("modReports"), rows);
    }
}

RoleEndpoints::Reply RoleEndpoints::decide(const RoleRequest& r)
{
    // Comes before the route and method tests, so a caller without a user gets 401 even for a
    // method the route doesn't support.
    if (r.userId.isEmpty())
        return {401, refusal(QStringLiteral("unauthorized"))};
    // The rights the server recorded for the caller in this room, never the caller's word.
    RoomGrant actor;
    // A signed-in user whom RoomAdmin doesn't record in this room counts as a guest, which is
    // neither an owner nor exempt from the PIN.
    actor.member.role = QStringLiteral("guest");
    if (auto m = RoomAdmin::of(m_standIn).member(r.roomId, r.userId))
        actor = *m;
    const QString& m = r.method;
    if (r.route == QLatin1String("roles") && m == QLatin1String("GET"))
        return listRoles(r, actor);
    if (r.route == QLatin1String("roles") && m == QLatin1String("POST"))
        return createRole(r, actor);
    if (r.route == QLatin1String("role") && m == QLatin1String("PATCH"))
        return updateRole(r, actor);
    if (r.route == QLatin1String("role") && m == QLatin1String("DELETE"))
        return deleteRole(r, actor);
    if (r.route == QLatin1String("royal-mod") && m == QLatin1String("POST"))
        return royal(r, actor);
    if (r.route == QLatin1String("role-pin") && m == QLatin1String("GET"))
        return pinState(r, actor);
    if (r.route == QLatin1String("role-pin") && m == QLatin1String("PUT"))
        return setPin(r, actor);
    // The slash keeps the plain "orange" route out of this branch. Both calls need an owner role,
    // checked here once, which is why lookup() and adopt() take no actor.
    if (r.route.startsWith(QLatin1String("orange/")) && m == QLatin1String("POST")) {
        if (!isOwner(actor.member.role))
            return {403, refusal(QStringLiteral("no_permission"))};
        return r.route == QLatin1String("orange/lookup") ? lookup(r) : adopt(r);
    }
    if (r.route == QLatin1String("orange") && m == QLatin1String("DELETE"))
        return removeOrange(r, actor);
    // Reached when the route is known but the method isn't served on it, for example PUT on
    // "role".
    return {405, refusal(QStringLiteral("method_not_allowed"))};
}

bool RoleEndpoints::mayManage(const RoleRequest& r, const RoomGrant& actor) const
{
    return RoomAdmin::of(m_standIn).allows(r.roomId, r.userId, QStringLiteral("room.manage_mods")) ||
           RoomAdmin::isStaffRole(actor.member.role);
}

// Parses the catalogue anew at each call, so a change made through RoleColorsEndpoint::update()
// takes effect with the next request. If a key occurs twice, the first row wins.
std::optional<QJsonObject> RoleEndpoints::colorRow(const QString& key) const
{
    const QJsonArray rows = QJsonDocument::fromJson(RoleColorsEndpoint::of(m_standIn).body()).array();
    for (const QJsonValue& v : rows)
        if (v.toObject().value(QLatin1String("key")).toString() == key)
            return v.toObject();
    return std::nullopt;
}

// A colour that is unknown or has no numeric rank counts as 0, the same as a colour ranked 0.
int RoleEndpoints::colorRank(const QString& key) const
{
    return colorRow(key).value_or(QJsonObject{}).value(QLatin1String("rank_order")).toInt(0);
}

// The comparison is strict, so equals can't manage each other: with rank 30 against a colour of
// rank 30, 30 > 30 is false and the call is refused, while a colour of rank 20 passes. A member
// without a colour of their own is ranked by their role name, used as a colour key.
bool RoleEndpoints::outranksColor(const RoomGrant& actor, const QString& colorKey) const
{
    if (isOwner(actor.member.role))
        return true;
    const QString own = actor.member.colorKey.value_or(actor.member.role);
    return colorRank(own) > colorRank(colorKey);
}

// Compares the names exactly, upper and lower case included. The index holds only until the room's
// list changes, so callers use it within the same request.
int RoleEndpoints::indexOf(const QString& roomId, const QString& name) const
{
    const QList<QJsonObject> rows = m_roles.value(roomId);
    for (int i = 0; i < rows.size(); ++i)
        if (rows.at(i).value(QLatin1String("name")).toString() == name)
            return i;
    return -1;
}

std::optional<QJsonObject> RoleEndpoints::code(const QString& code) const
{
    for (const QJsonValue& v : m_codes)
        if (v.toObject().value(QLatin1String("code")).toString() == code)
            return v.toObject();
    return std::nullopt;
}

RoleEndpoints::Reply RoleEndpoints::listRoles(const RoleRequest& r, const RoomGrant& actor) const
{
    if (!mayManage(r, actor))
        return {403, refusal(QStringLiteral("no_permission"))};
    Reply reply;
    reply.list = roles(r.roomId);
    return reply;
}

// The checks run from the caller's rights over the fields and the colour to the room's state, and
// the first that fails decides the answer. With a taken name and an unknown colour, for example,
// the caller hears "unknown_color".
RoleEndpoints::Reply RoleEndpoints::createRole(const RoleRequest& r, const RoomGrant& actor)
{
    if (!mayManage(r, actor))
        return {403, refusal(QStringLiteral("no_permission"))};
    const QString name = r.body.value(QLatin1String("name")).toString().trimmed();
    const QJsonValue password = r.body.value(QLatin1String("password"));
    const QJsonValue colorKey = r.body.value(QLatin1String("colorKey"));
    const QJsonValue permissions = r.body.value(QLatin1String("permissions"));
    // The name is trimmed before this test, so one made of spaces counts as missing. The password
    // is not trimmed and is stored as sent.
    if (name.isEmpty() || !password.isString() || password.toString().isEmpty() || !colorKey.isString() ||
        !isKeyList(permissions))
        return {400, refusal(QStringLiteral("missing_fields"))};
    const QString color = colorKey.toString();
    if (kReservedColors.contains(color))
        return {400, refusal(QStringLiteral("reserved_color"))};
    const auto row = colorRow(color);
    if (!row)
        return {400, refusal(QStringLiteral("unknown_color"))};
    if (!outranksColor(actor, color))
        return {403, refusal(QStringLiteral("hierarchy"))};
    // Names that RoomEntryEndpoints already holds for the room are refused separately from names
    // of existing roles, so the caller can tell the two conflicts apart.
    if (RoomEntryEndpoints::of(m_standIn).seededName(r.roomId, name))
        return {409, refusal(QStringLiteral("name_reserved"))};
    if (indexOf(r.roomId, name) >= 0)
        return {409, refusal(QStringLiteral("name_taken"))};
    // An array in "permissions" wins even when it is empty; the defaults count only if there is no
    // such array. loginAccount() follows the same rule.
    const QJsonArray allowed = row->value(QLatin1String("permissions")).isArray()
                                   ? row->value(QLatin1String("permissions")).toArray()
                                   : row->value(QLatin1String("default_permissions")).toArray();
    for (const QJsonValue& key : permissions.toArray())
        if (!allowed.contains(key))
            return {400, refusal(QStringLiteral("exceeds_color"))};
    // With a quota of 12, a room with 11 rows takes one more and a room with 12 refuses. Royal
    // moderators and adopted codes sit in the same list and therefore count too.
    if (m_roles.value(r.roomId).size() >= m_quota)
        return {409, refusal(QStringLiteral("quota_exceeded"))};
    // The null "claimed_by_uid" marks a role nobody has signed in to yet; claim() replaces it with
    // a user id.
    m_roles[r.roomId].append(QJsonObject{{QStringLiteral("name"), name},
                                         {QStringLiteral("password"), password},
                                         {QStringLiteral("color_key"), color},
                                         {QStringLiteral("claimed_by_uid"), QJsonValue::Null},
                                         {QStringLiteral("device_lock_enabled"), false},
                                         {QStringLiteral("is_royal_mod"), false},
                                         {QStringLiteral("permissions"), permissions}});
    return {200, okBody()};
}

RoleEndpoints::Reply RoleEndpoints::updateRole(const RoleRequest& r, const RoomGrant& actor)
{
    if (!mayManage(r, actor))
        return {403, refusal(QStringLiteral("no_permission"))};
    const int i = indexOf(r.roomId, r.name);
    if (i < 0)
        return {404, refusal(QStringLiteral("not_found"))};
    // Edits go into a copy that is stored only after the last check. If a valid colour is followed
    // by an empty password, the whole request fails and the row keeps its old colour.
    QJsonObject row = m_roles.value(r.roomId).at(i);
    // The caller must outrank the colour the role has now, and further down also the colour it is
    // to get. Otherwise a caller could take over a higher role or raise one above themselves.
    if (!outranksColor(actor, row.value(QLatin1String("color_key")).toString()))
        return {403, refusal(QStringLiteral("hierarchy"))};
    QString color = row.value(QLatin1String("color_key")).toString();
    if (r.body.contains(QLatin1String("colorKey"))) {
        const QJsonValue c = r.body.value(QLatin1String("colorKey"));
        if (!c.isString())
            return {400, refusal(QStringLiteral("missing_fields"))};
        if (kReservedColors.contains(c.toString()))
            return {400, refusal(QStringLiteral("reserved_color"))};
        if (!colorRow(c.toString()))
            return {400, refusal(QStringLiteral("unknown_color"))};
        if (!outranksColor(actor, c.toString()))
            return {403, refusal(QStringLiteral("hierarchy"))};
        color = c.toString();
    }
    if (r.body.contains(QLatin1String("newName"))) {
        const QString newName = r.body.value(QLatin1String("newName")).toString().trimmed();
        if (newName.isEmpty())
            return {400, refusal(QStringLiteral("missing_fields"))};
        if (RoomEntryEndpoints::of(m_standIn).seededName(r.roomId, newName))
            return {409, refusal(QStringLiteral("name_reserved"))};
        // Sending the role's present name again is no conflict, because the match indexOf() would
        // find is this very row.
        if (newName != r.name && indexOf(r.roomId, newName) >= 0)
            return {409, refusal(QStringLiteral("name_taken"))};
        row.insert(QStringLiteral("name"), newName);
    }
    if (r.body.contains(QLatin1String("permissions"))) {
        if (!isKeyList(r.body.value(QLatin1String("permissions"))))
            return {400, refusal(QStringLiteral("missing_fields"))};
        row.insert(QStringLiteral("permissions"), r.body.value(QLatin1String("permissions")));
    }
    if (r.body.contains(QLatin1String("password"))) {
        const QJsonValue p = r.body.value(QLatin1String("password"));
        if (!p.isString() || p.toString().isEmpty())
            return {400, refusal(QStringLiteral("missing_fields"))};
        row.insert(QStringLiteral("password"), p);
    }
    if (r.body.contains(QLatin1String("deviceLockEnabled"))) {
        const QJsonValue d = r.body.value(QLatin1String("deviceLockEnabled"));
        // Only a real JSON boolean is taken; "true" as a text or the number 1 is refused.
        if (!d.isBool())
            return {400, refusal(QStringLiteral("missing_fields"))};
        row.insert(QStringLiteral("device_lock_enabled"), d);
    }
    row.insert(QStringLiteral("color_key"), color);
    // Has to come before the step below, since loginAccount() reads the stored table and, after a
    // rename, finds the role only under its new name.
    m_roles[r.roomId][i] = row;
    // The holder's rights follow at once.
    const QJsonValue holder = row.value(QLatin1String("claimed_by_uid"));
    // A text here means somebody has claimed the role. Their member record is rewritten so that
    // they don't keep the old rights until the next login. loginAccount() resolves null
    // permissions through the colour; a row without an account uses its own list.
    if (holder.isString()) {
        const auto account = loginAccount(r.roomId, row.value(QLatin1String("name")).toString());
        const QJsonArray perms = account ? account->value(QLatin1String("permissions")).toArray()
                                         : row.value(QLatin1String("permissions")).toArray();
        RoomAdmin::of(m_standIn).setMemberRole(r.roomId, holder.toString(), QStringLiteral("moderator"), perms,
                                               color);
    }
    return {200, okBody()};
}

// Gives nullopt to let the caller go on, else the refusal to send. Exempt roles pass before the
// PIN tables are looked at, so they can act in a room that has no PIN or is locked. For others a
// room without a PIN refuses, so a PIN must be set before they can remove anything.
std::optional<RoleEndpoints::Reply> RoleEndpoints::checkPin(const QString& roomId, const RoomGrant& actor,
                                                             const QJsonValue& pin)
{
    if (isExempt(actor.member.role))
        return std::nullopt;
    if (!m_pins.contains(roomId))
        return Reply{403, refusal(QStringLiteral("pin_not_set"))};
    // Stands before the comparison, so even the right PIN is refused while the lock runs.
    if (pinLocked(roomId))
        return Reply{423, refusal(QStringLiteral("pin_locked"))};
    // A missing or empty PIN is answered without counting as a try.
    if (!pin.isString() || pin.toString().isEmpty())
        return Reply{403, refusal(QStringLiteral("pin_required"))};
    if (pin.toString() == m_pins.value(roomId)) {
        m_tries.remove(roomId);
        return std::nullopt;
    }
    // With 5 tries allowed, the first wrong PIN stores 1 and reports 4 left, and the fourth stores
    // 4 and reports 1 left. The fifth makes 5 >= 5 true and locks the room. The count is dropped
    // at that moment, so after 15 minutes it starts again from 0.
    const int tries = m_tries.value(roomId) + 1;
    if (tries >= kPinTries) {
        m_tries.remove(roomId);
        m_lockedUntil.insert(roomId, QDateTime::currentDateTimeUtc().addSecs(kPinLockMinutes * 60));
        return Reply{423, refusal(QStringLiteral("pin_locked"))};
    }
    m_tries.insert(roomId, tries);
    QJsonObject body = refusal(QStringLiteral("pin_wrong"));
    body.insert(QStringLiteral("attemptsLeft"), kPinTries - tries);
    return Reply{403, body};
}

RoleEndpoints::Reply RoleEndpoints::deleteRole(const RoleRequest& r, const RoomGrant& actor)
{
    if (!mayManage(r, actor))
        return {403, refusal(QStringLiteral("no_permission"))};
    const int i = indexOf(r.roomId, r.name);
    if (i < 0)
        return {404, refusal(QStringLiteral("not_found"))};
    if (!outranksColor(actor, m_roles.value(r.roomId).at(i).value(QLatin1String("color_key")).toString()))
        return {403, refusal(QStringLiteral("hierarchy"))};
    // The PIN comes last, so a request that fails for another reason uses up no try. checkPin()
    // changes only the PIN tables, so the index found above still fits.
    if (auto refused = checkPin(r.roomId, actor, r.body.value(QLatin1String("pin"))))
        return *refused;
    m_roles[r.roomId].removeAt(i);
    return {200, okBody()};
}

RoleEndpoints::Reply RoleEndpoints::royal(const RoleRequest& r, const RoomGrant& actor)
{
    if (!mayManage(r, actor))
        return {403, refusal(QStringLiteral("no_permission"))};
    const QString name = r.body.value(QLatin1String("name")).toString().trimmed();
    if (name.isEmpty())
        return {400, refusal(QStringLiteral("missing_fields"))};
    const int i = indexOf(r.roomId, name);
    // The presence of the key decides, not its value: a null "colorKey" still counts as a grant
    // and is refused further down as a missing field.
    if (!r.body.contains(QLatin1String("colorKey"))) {
        // A removal.
        if (i < 0 || m_roles.value(r.roomId).at(i).value(QLatin1String("is_royal_mod")) != QJsonValue(true))
            return {404, refusal(QStringLiteral("not_found"))};
        if (!outranksColor(actor, m_roles.value(r.roomId).at(i).value(QLatin1String("color_key")).toString()))
            return {403, refusal(QStringLiteral("hierarchy"))};
        if (auto refused = checkPin(r.roomId, actor, r.body.value(QLatin1String("pin"))))
            return *refused;
        QJsonObject& row = m_roles[r.roomId][i];
        // A row that came from a member code only loses its royal flag and stays in the room as an
        // orange member. Any other royal row exists only through the grant and goes entirely. The
        // reference must not be used after removeAt().
        if (row.value(QLatin1String("color_key")).toString() == QLatin1String("orange"))
            row.insert(QStringLiteral("is_royal_mod"), false);
        else
            m_roles[r.roomId].removeAt(i);
        return {200, okBody()};
    }
    // A grant works only for a name that RoomEntryEndpoints knows as a royal with a password. The
    // new row stores no password itself.
    if (!RoomEntryEndpoints::of(m_standIn).royalPassword(name))
        return {404, refusal(QStringLiteral("not_found"))};
    const QJsonValue colorKey = r.body.value(QLatin1String("colorKey"));
    const QJsonValue permissions = r.body.value(QLatin1String("permissions"));
    if (!colorKey.isString() || !isKeyList(permissions))
        return {400, refusal(QStringLiteral("missing_fields"))};
    if (kReservedColors.contains(colorKey.toString()))
        return {400, refusal(QStringLiteral("reserved_color"))};
    if (!colorRow(colorKey.toString()))
        return {400, refusal(QStringLiteral("unknown_color"))};
    if (!outranksColor(actor, colorKey.toString()))
        return {403, refusal(QStringLiteral("hierarchy"))};
    if (i >= 0)
        return {409, refusal(QStringLiteral("name_taken"))};
    m_roles[r.roomId].append(QJsonObject{{QStringLiteral("name"), name},
                                         {QStringLiteral("color_key"), colorKey},
                                         {QStringLiteral("claimed_by_uid"), QJsonValue::Null},
                                         {QStringLiteral("device_lock_enabled"), false},
                                         {QStringLiteral("is_royal_mod"), true},
                                         {QStringLiteral("permissions"), permissions}});
    return {200, okBody()};
}

// Any signed-in user may ask, since the answer tells them what they can do. In a room with a PIN,
// "master" gets canSet and needsOld true, "admin" gets canSet true but needsOld false, and a guest
// gets canSet false.
RoleEndpoints::Reply RoleEndpoints::pinState(const RoleRequest& r, const RoomGrant& actor) const
{
    const bool canSet = isOwner(actor.member.role);
    const bool exempt = isExempt(actor.member.role);
    const bool isSet = m_pins.contains(r.roomId);
    return {200, QJsonObject{{QStringLiteral("ok"), true},
                             {QStringLiteral("canSet"), canSet},
                             {QStringLiteral("isSet"), isSet},
                             {QStringLiteral("needsOld"), isSet && !exempt},
                             {QStringLiteral("exempt"), exempt}}};
}

RoleEndpoints::Reply RoleEndpoints::setPin(const RoleRequest& r, const RoomGrant& actor)
{
    if (!isOwner(actor.member.role))
        return {403, refusal(QStringLiteral("no_permission"))};
    const QJsonValue newPin = r.body.value(QLatin1String("newPin"));
    if (!isValidPin(newPin))
        return {400, refusal(QStringLiteral("pin_invalid"))};
    // The first PIN of a room needs no old one, and exempt roles may replace a PIN they don't
    // know.
    if (m_pins.contains(r.roomId) && !isExempt(actor.member.role)) {
        const QJsonValue oldPin = r.body.value(QLatin1String("oldPin"));
        if (!oldPin.isString() || oldPin.toString().isEmpty())
            return {400, refusal(QStringLiteral("old_pin_required"))};
        // A wrong old PIN counts on the same counter as a wrong PIN at a removal: three wrong
        // removals and two wrong changes together lock the room.
        if (auto refused = checkPin(r.roomId, actor, oldPin))
            return *refused;
    }
    m_pins.insert(r.roomId, newPin.toString());
    // checkPin() has already cleared the count after a right old PIN. This line covers the exempt
    // roles, who skip that check, so that tries against the old PIN don't count against the new
    // one.
    m_tries.remove(r.roomId);
    return {200, okBody()};
}

RoleEndpoints::Reply RoleEndpoints::lookup(const RoleRequest& r) const
{
    const QString c = r.body.value(QLatin1String("code")).toString().trimmed();
    if (c.isEmpty())
        return {400, refusal(QStringLiteral("missing_fields"))};
    const auto found = code(c);
    if (!found)
        return {404, refusal(QStringLiteral("not_found"))};
    // An entry in m_codeRooms overrides the seed's room, even when it is empty. A code seeded in
    // room A and removed there has an empty entry and so reads as "free".
    const QString room = m_codeRooms.value(c, found->value(QLatin1String("room")).toString());
    QJsonObject body{{QStringLiteral("ok"), true},
                     {QStringLiteral("status"), room.isEmpty() ? QStringLiteral("free") : QStringLiteral("in_room")},
                     {QStringLiteral("name"), found->value(QLatin1String("name"))}};
    body.insert(QStringLiteral("roomName"), room.isEmpty() || !found->contains(QLatin1String("roomName"))
                                                ? QJsonValue::Null
                                                : found->value(QLatin1String("roomName")));
    return {200, body};
}

RoleEndpoints::Reply RoleEndpoints::adopt(const RoleRequest& r)
{
    const QString c = r.body.value(QLatin1String("code")).toString().trimmed();
    if (c.isEmpty())
        return {400, refusal(QStringLiteral("missing_fields"))};
    const auto found = code(c);
    if (!found)
        return {404, refusal(QStringLiteral("not_found"))};
    // Tested before the room, so a protected code is refused in the same way whether it is free or
    // in use.
    if (found->value(QLatin1String("protected")).toBool())
        return {403, refusal(QStringLiteral("orange_protected"))};
    const QString room = m_codeRooms.value(c, found->value(QLatin1String("room")).toString());
    // Separates the caller's own room from another one, which only changes the reason given; in
    // both cases the code must be removed where it is before it can be adopted.
    if (room == r.roomId)
        return {409, refusal(QStringLiteral("already_here"))};
    if (!room.isEmpty())
        return {409, refusal(QStringLiteral("in_other_room"))};
    const QString name = found->value(QLatin1String("name")).toString();
    // A free code can still clash with a role that already has its name, and role names must stay
    // unique within a room for indexOf() to find the right row.
    if (indexOf(r.roomId, name) >= 0)
        return {409, refusal(QStringLiteral("name_taken"))};
    // The table entry and the role row belong together: removeOrange() finds the row by name and
    // then frees the code by this entry.
    m_codeRooms.insert(c, r.roomId);
    m_roles[r.roomId].append(QJsonObject{{QStringLiteral("name"), name},
                                         {QStringLiteral("color_key"), QStringLiteral("orange")},
                                         {QStringLiteral("claimed_by_uid"), QJsonValue::Null},
                                         {QStringLiteral("device_lock_enabled"), false},
                                         {QStringLiteral("is_royal_mod"), false},
                                         {QStringLiteral("permissions"), QJsonValue::Null}});
    return {200, okBody()};
}

RoleEndpoints::Reply RoleEndpoints::removeOrange(const RoleRequest& r, const RoomGrant& actor)
{
    if (!isOwner(actor.member.role))
        return {403, refusal(QStringLiteral("no_permission"))};
    const int i = indexOf(r.roomId, r.name);
    // A role of that name with another colour counts as not found, so this route can't be used to
    // delete ordinary roles.
    if (i < 0 || m_roles.value(r.roomId).at(i).value(QLatin1String("color_key")).toString() != QLatin1String("orange"))
        return {404, refusal(QStringLiteral("not_found"))};
    if (auto refused = checkPin(r.roomId, actor, r.body.value(QLatin1String("pin"))))
        return *refused;
    m_roles[r.roomId].removeAt(i);
    // Its code is free again.
    for (const QJsonValue& v : m_codes) {
        // The role row doesn't hold its code, so the code is found again by its name and its
        // present room. The room test keeps a code of the same name in another room as it is.
        const QJsonObject c = v.toObject();
        const QString id = c.value(QLatin1String("code")).toString();
        if (c.value(QLatin1String("name")).toString() == r.name &&
            m_codeRooms.value(id, c.value(QLatin1String("room")).toString()) == r.roomId)
            m_codeRooms.insert(id, QString());
    }
    return {200, okBody()};
}

}  // namespace kv::standin
