/*
 * Serves the room entry routes from seeded accounts and room states. The constructor loads the
 * seed and registers the routes, which all lead to serve(); it records the request, checks the
 * method and resolves the bearer, then either parks the request or passes it to respond(). There a
 * raw answer wins, then the bearer check, then answer() picks the handler for the route. Accepted
 * token and room login requests end in joinAnswer(), which records the member with RoomAdmin and
 * issues the SFU token. Password changes rewrite the in-memory account lists, so later logins see
 * them while the seed file stays as it was.
 */
#include "RoomEntryEndpoints.h"

#include "RoomMusic.h"

#include "EntryVideos.h"
#include "ProfileEndpoints.h"

#include "EncodedRoutes.h"
#include "JsonKeyOrder.h"
#include "RoleEndpoints.h"
#include "RoomAdmin.h"
#include "RoomSessionEndpoints.h"
#include "AuthEndpoints.h"
#include "SfuTokens.h"
#include "StandIn.h"

#include <QFile>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

namespace kv::standin {

namespace {

// Travels in two places: as the "reason" of an account seeded with refuse "banned", and as the
// "message" beside a "ban" value for refused guests and users banned by a moderator.
const QString kBanMarker = QStringLiteral("محظور من الدخول");

// A file that is missing or doesn't parse gives an empty object, so the account lists start empty
// and seeded logins answer 404 instead of the start failing.
QJsonObject readSeed()
{
    QFile f(QStringLiteral(KV_STANDIN_DATA_DIR "/entry/accounts.json"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

// Seeds name the stand-in's own pictures and tracks as "{base}/...": its port is only known now.
QJsonValue withStandInBase(const QJsonValue& v, const QString& base)
{
    // With base B, "{base}/a.png" becomes "B/a.png". Texts without the marker come back unchanged.
    if (v.isString())
        return QJsonValue(v.toString().replace(QLatin1String("{base}"), base));
    if (v.isObject()) {
        QJsonObject o = v.toObject();
        // Works on a copy, so the caller's value keeps its marker and can be resolved again later.
        // Only values are rewritten, the keys stay.
        for (auto it = o.begin(); it != o.end(); ++it)
            it.value() = withStandInBase(it.value(), base);
        return o;
    }
    if (v.isArray()) {
        QJsonArray a = v.toArray();
        for (int k = 0; k < a.size(); ++k)
            a[k] = withStandInBase(a.at(k), base);
        return a;
    }
    return v;
}

QJsonObject refusal(const QString& reason) { return QJsonObject{{QStringLiteral("ok"), false}, {QStringLiteral("reason"), reason}}; }

// A missing key and a value of another type both read as an empty text: a JSON number 7 gives "",
// not "7".
QString text(const QJsonObject& o, const char* key) { return o.value(QLatin1String(key)).toString(); }

// The seeded account of a list with this name (and room, when given).
std::optional<QJsonObject> findAccount(const QJsonArray& list, const QString& name, const QString* room)
{
    // The first match wins and the comparison is exact, including case. The account returned is a
    // copy, so changing it doesn't change the list.
    for (const QJsonValue& v : list) {
        const QJsonObject a = v.toObject();
        if (text(a, "name") == name && (!room || text(a, "room") == *room))
            return a;
    }
    return std::nullopt;
}

// A seeded refusal of a known account: its status and the reason the server puts in.
std::pair<int, QString> accountRefusal(const QString& refuse)
{
    // "banned" gives 403 with the marker, "name_in_use" gives 409 with "name_in_use", and any
    // other word gives 403 with that word as its reason.
    if (refuse == QLatin1String("banned"))
        return {403, kBanMarker};
    if (refuse == QLatin1String("account_in_use") || refuse == QLatin1String("name_in_use"))
        return {409, refuse};
    return {403, refuse};
}

}  // namespace

RoomEntryEndpoints::RoomEntryEndpoints(StandIn& standIn) : QObject(&standIn), m_standIn(standIn)
{
    const QJsonObject seed = readSeed();
    m_rooms = seed.value(QLatin1String("rooms")).toObject();
    m_guestRefusals = seed.value(QLatin1String("guestRefusals")).toObject();
    m_royal = seed.value(QLatin1String("royal")).toArray();
    m_orange = seed.value(QLatin1String("orange")).toArray();
    m_masters = seed.value(QLatin1String("masters")).toArray();
    m_moderators = seed.value(QLatin1String("moderators")).toArray();
    for (const char* p : {"/livekit/token", "/royal/login", "/royal/change-password", "/orange/change-password",
                          "/avatars"})
        route(QLatin1String(p), false);
    for (const char* p : {"/orange/login", "/master/login", "/moderator/login"})
        route(QLatin1String(p), true);
}

RoomEntryEndpoints::~RoomEntryEndpoints() = default;

RoomEntryEndpoints& RoomEntryEndpoints::of(StandIn& standIn)
{
    return *standIn.findChild<RoomEntryEndpoints*>(QString(), Qt::FindDirectChildrenOnly);
}

void RoomEntryEndpoints::route(const QString& path, bool withRoom)
{
    EncodedRoutes& routes = m_standIn.routes();
    if (!withRoom) {
        // The path is captured by value because the handler runs long after this call has
        // returned.
        routes.add(path, [this, path](const QStringList&, const QHttpServerRequest& req, QHttpServerResponder&& resp) {
            serve(path, QString(), req, std::move(resp));
        });
        return;
    }
    // The name is what requests are recorded under, what setRawAnswer() is keyed by and what
    // answer() compares. "/orange/login" is registered as "/rooms/<arg>/orange/login" but named
    // "/rooms/<id>/orange/login", so the two spellings must not be mixed up.
    const QString name = QStringLiteral("/rooms/<id>") + path;
    // The id is one segment of the path as sent ("%2F" included), decoded after the match.
    routes.add(QStringLiteral("/rooms/<arg>") + path,
               [this, name](const QStringList& args, const QHttpServerRequest& req, QHttpServerResponder&& resp) {
                   serve(name, args.at(0), req, std::move(resp));
               });
}

void RoomEntryEndpoints::setRawAnswer(const QString& path, int status, QByteArray body, QByteArray contentType)
{
    // A second call for the same path replaces the first. The table is read when a request is
    // answered, so an answer set while requests are held applies to those too.
    m_raw.insert(path, Raw{status, std::move(body), std::move(contentType)});
}

QStringList RoomEntryEndpoints::paths() const
{
    QStringList out;
    for (const EntryRequest& r : m_requests)
        out << r.path;
    return out;
}

std::optional<RoomGrant> RoomEntryEndpoints::grant(const QString& roomId, const QString& userId) const
{
    // joinAnswer() hands each accepted entry to RoomAdmin, so the grant is read back from there
    // and no second copy is kept here.
    return RoomAdmin::of(m_standIn).member(roomId, userId);
}

bool RoomEntryEndpoints::seededName(const QString& roomId, const QString& name) const
{
    for (const QJsonArray* list : {&m_orange, &m_masters, &m_moderators})
        if (findAccount(*list, name, &roomId))
            return true;
    // Royal accounts belong to no single room, so their names count as seeded in every room.
    return findAccount(m_royal, name, nullptr).has_value();
}

std::optional<QString> RoomEntryEndpoints::royalPassword(const QString& name) const
{
    const auto a = findAccount(m_royal, name, nullptr);
    if (!a)
        return std::nullopt;
    return text(*a, "password");
}

std::optional<QString> RoomEntryEndpoints::accountPassword(const QString& login, const QString& roomId,
                                                           const QString& name) const
{
    // Any other login, "orange" included, selects no list and ends in nullopt. An account that has
    // no password gives an empty text instead, so the two cases can be told apart.
    const QJsonArray* list = login == QLatin1String("master")      ? &m_masters
                             : login == QLatin1String("moderator") ? &m_moderators
                                                                   : nullptr;
    if (!list)
        return std::nullopt;
    const auto a = findAccount(*list, name, &roomId);
    if (!a)
        return std::nullopt;
    return text(*a, "password");
}

bool RoomEntryEndpoints::setAccountPassword(const QString& login, const QString& roomId, const QString& name,
                                            const QString& password)
{
    QJsonArray* list = login == QLatin1String("master")      ? &m_masters
                       : login == QLatin1String("moderator") ? &m_moderators
                                                             : nullptr;
    if (!list)
        return false;
    for (qsizetype i = 0; i < list->size(); ++i) {
        // This is a copy of the list's element. The new password takes effect only once replace()
        // puts the object back.
        QJsonObject a = list->at(i).toObject();
        if (text(a, "name") != name || text(a, "room") != roomId)
            continue;
        a.insert(QStringLiteral("password"), password);
        list->replace(i, a);
        return true;
    }
    return false;
}

void RoomEntryEndpoints::serve(const QString& path, const QString& roomId, const QHttpServerRequest& req,
                               QHttpServerResponder&& resp)
{
    // This comes first, so a swallowed request is neither recorded nor signalled.
    if (m_standIn.swallow(resp))
        return;
    EntryRequest r;
    r.path = path;
    r.roomId = roomId;
    // A body that isn't a JSON object becomes an empty one. Such an entry is then refused for its
    // missing fields, not with a parse error.
    r.body = QJsonDocument::fromJson(req.body()).object();
    // Read from the raw bytes because QJsonObject sorts its keys and loses the order they were
    // sent in.
    r.bodyKeys = keyOrder(req.body());
    // Notes only that a header came, not that its token is valid.
    r.hadBearer = !req.value("Authorization").isEmpty();
    r.address = req.remoteAddress().toString();
    // Recorded before the method check, so requests refused with 405 are listed too. The signal
    // goes out before the holding flag and the raw answers are read, so a directly connected slot
    // can still decide how this very request is answered.
    m_requests.append(r);
    Q_EMIT requestReceived(path);

    const bool isGet = path == QLatin1String("/avatars");
    const auto method = req.method();
    if ((isGet && method != QHttpServerRequest::Method::Get) || (!isGet && method != QHttpServerRequest::Method::Post)) {
        resp.write(QHttpServerResponder::StatusCode::MethodNotAllowed);
        return;
    }
    // The bearer is resolved on arrival, also for requests about to be held, because the request
    // object is not kept.
    const std::optional<QString> user = m_standIn.auth().bearerUser(req);
    if (m_holding) {
        // The responder moves to the heap so that it outlives this handler. The separate flag
        // keeps "no valid bearer" distinct from an empty user id.
        m_held.push_back(Held{r, user.value_or(QString()), user.has_value(),
                              std::make_unique<QHttpServerResponder>(std::move(resp))});
        return;
    }
    respond(r, user, resp);
}

void RoomEntryEndpoints::setHeld(bool held)
{
    m_holding = held;
    if (held)
        return;
    // The list is moved out first, so a request parked while these are being answered lands in the
    // emptied m_held and not in the vector being walked. Answers go out in order of arrival and
    // are worked out now: a password changed during the hold already counts.
    auto waiting = std::move(m_held);
    for (Held& h : waiting)
        respond(h.request, h.authorized ? std::optional<QString>(h.userId) : std::nullopt, *h.responder);
}

void RoomEntryEndpoints::respond(const EntryRequest& r, const std::optional<QString>& user, QHttpServerResponder& resp)
{
    // Looked up before the bearer check, so a raw answer also reaches callers without a token.
    if (auto raw = m_raw.constFind(r.path); raw != m_raw.constEnd()) {
        resp.write(raw->body, raw->contentType, QHttpServerResponder::StatusCode(raw->status));
        return;
    }
    // The two password changes need no bearer; they are checked by the account's code in the body.
    // Their handlers take no user id, so the empty one passed below does no harm.
    const bool open = r.path.endsWith(QLatin1String("change-password"));
    Answer a;
    if (!open && !user)
        a = Answer{401, refusal(QStringLiteral("unauthorized"))};
    else
        a = answer(r, user.value_or(QString()));
    resp.write(QJsonDocument(a.body).toJson(QJsonDocument::Compact), "application/json",
               QHttpServerResponder::StatusCode(a.status));
}

RoomEntryEndpoints::Answer RoomEntryEndpoints::answer(const EntryRequest& r, const QString& userId)
{
    // These three routes come before the device check because their requests need not name a
    // device.
    if (r.path == QLatin1String("/avatars"))
        return avatars();
    if (r.path == QLatin1String("/royal/change-password"))
        return changePassword(r, true);
    if (r.path == QLatin1String("/orange/change-password"))
        return changePassword(r, false);
    // Every entry names its device.
    if (text(r.body, "deviceId").isEmpty() || !r.body.value(QLatin1String("fingerprint")).isObject())
        return {400, refusal(QStringLiteral("device_required"))};
    if (r.path == QLatin1String("/livekit/token"))
        return token(r, userId);
    if (r.path == QLatin1String("/royal/login"))
        return royalLogin(r);
    if (r.path == QLatin1String("/rooms/<id>/orange/login"))
        return roomLogin(r, userId, "orange");
    if (r.path == QLatin1String("/rooms/<id>/master/login"))
        return roomLogin(r, userId, "master");
    // The moderator login is what remains of the routes registered in the constructor. A new route
    // needs its own branch above, or it would be handled as a moderator login.
    return roomLogin(r, userId, "moderator");
}

std::optional<RoomEntryEndpoints::Answer> RoomEntryEndpoints::roomRefusal(const QString& roomId) const
{
    // Reads the seeded state, not RoomAdmin's settings. An unknown room gives an empty object and
    // is not refused, and a room both suspended and expired answers "room_suspended".
    const QJsonObject room = m_rooms.value(roomId).toObject();
    if (room.value(QLatin1String("suspended")).toBool())
        return Answer{403, refusal(QStringLiteral("room_suspended"))};
    if (room.value(QLatin1String("expired")).toBool())
        return Answer{403, refusal(QStringLiteral("room_expired"))};
    return std::nullopt;
}

RoomEntryEndpoints::Answer RoomEntryEndpoints::token(const EntryRequest& r, const QString& userId) const
{
    // Clients may send the id as text or as a number. The 17 digits keep a long number whole:
    // 1234567 gives "1234567", where the default precision of 6 would give "1.23457e+06" and match
    // no room.
    const QString roomId = r.body.value(QLatin1String("roomId")).isString()
                               ? text(r.body, "roomId")
                               : QString::number(r.body.value(QLatin1String("roomId")).toDouble(), 'g', 17);
    const QString name = text(r.body, "name");
    if (roomId.isEmpty() || name.trimmed().isEmpty())
        return {400, refusal(QStringLiteral("missing_fields"))};
    if (auto refused = roomRefusal(roomId))
        return *refused;
    // These refusals go by guest name alone and so apply in every room. They come before the lock
    // and the code, so such a guest gets the seeded reason even in a locked room.
    if (m_guestRefusals.contains(name)) {
        const QJsonObject g = m_guestRefusals.value(name).toObject();
        QJsonObject body = refusal(text(g, "reason"));
        if (g.contains(QLatin1String("ban"))) {
            body.insert(QStringLiteral("ban"), g.value(QLatin1String("ban")));
            body.insert(QStringLiteral("message"), kBanMarker);
        }
        // 403 stands in when the seed gives no status.
        return {g.value(QLatin1String("status")).toInt(403), body};
    }
    // The lock as the room's staff last set it (the seed until then).
    const QJsonObject room = RoomAdmin::of(m_standIn).settings(roomId);
    // The lock is tested before the code, so a room with both answers 423 and doesn't ask for a
    // code.
    if (room.value(QLatin1String("locked")).toBool()) {
        QJsonObject body = refusal(QStringLiteral("locked"));
        body.insert(QStringLiteral("lockReason"), room.value(QLatin1String("lockReason")));
        return {423, body};
    }
    if (room.value(QLatin1String("code")).isString()) {
        const QJsonValue code = r.body.value(QLatin1String("code"));
        // A missing code and a wrong one get different reasons, so the client can tell when to ask
        // for it. With the room code "2468", a body without "code" gets "code_required", while the
        // number 2468 reads as an empty text and gets "wrong_code".
        if (code.isUndefined())
            return {403, refusal(QStringLiteral("code_required"))};
        if (code.toString() != text(room, "code"))
            return {403, refusal(QStringLiteral("wrong_code"))};
    }
    QJsonObject account;
    // Merges the seeded fields of the royal account into the entry. The two flags are set after
    // the copy, so they override whatever the seed holds, and joinAnswer() reads them from there.
    if (r.body.value(QLatin1String("royal")).toBool()) {
        if (auto royal = findAccount(m_royal, name, nullptr))
            account = *royal;
        account.insert(QStringLiteral("isRoyal"), true);
        account.insert(QStringLiteral("royalEntry"), true);
    }
    // Must come before joinAnswer(), which records the member and issues a token as it builds the
    // body.
    if (auto banned = banRefusal(roomId, userId))
        return *banned;
    return {200, joinAnswer(roomId, userId, name, account, account.value(QLatin1String("isRoyal")).toBool() ? "royal" : "guest",
                            false, r.address)};
}

RoomEntryEndpoints::Answer RoomEntryEndpoints::royalLogin(const EntryRequest& r) const
{
    const auto a = findAccount(m_royal, text(r.body, "name"), nullptr);
    // The checks run from name to password to code, and a seeded refusal shows only once all three
    // are right.
    if (!a)
        return {404, refusal(QStringLiteral("not_found"))};
    if (text(*a, "password") != text(r.body, "password"))
        return {401, refusal(QStringLiteral("wrong_password"))};
    if (text(*a, "code") != text(r.body, "royalCode"))
        return {403, refusal(QStringLiteral("bad_code"))};
    if (a->contains(QLatin1String("refuse"))) {
        const auto [status, reason] = accountRefusal(text(*a, "refuse"));
        return {status, refusal(reason)};
    }
    // Confirms the credentials only: no member is recorded and no token is issued. The entry
    // itself goes through "/livekit/token" with "royal" set.
    return {200, QJsonObject{{QStringLiteral("ok"), true}}};
}

RoomEntryEndpoints::Answer RoomEntryEndpoints::roomLogin(const EntryRequest& r, const QString& userId,
                                                         const char* kind) const
{
    const QString name = text(r.body, "name");
    const QJsonArray& list = qstrcmp(kind, "orange") == 0 ? m_orange
                             : qstrcmp(kind, "master") == 0 ? m_masters
                                                              : m_moderators;
    auto a = findAccount(list, name, &r.roomId);
    // A role made on the moderators page signs in like a seeded moderator.
    const bool roomRole = !a && qstrcmp(kind, "moderator") == 0;
    // roomRole was fixed before this lookup fills the account, so it still tells the two sources
    // apart when the role is claimed below. A seeded moderator of the same name wins.
    if (roomRole)
        a = RoleEndpoints::of(m_standIn).loginAccount(r.roomId, name);
    if (!a)
        return {404, refusal(QStringLiteral("not_found"))};
    if (text(*a, "password") != text(r.body, "password"))
        return {401, refusal(QStringLiteral("wrong_password"))};
    if (qstrcmp(kind, "orange") == 0 && text(*a, "code") != text(r.body, "orangeCode"))
        return {403, refusal(QStringLiteral("bad_code"))};
    // Room state is tested after the credentials, so a wrong password in a suspended room answers
    // 401, not 403.
    if (auto refused = roomRefusal(r.roomId))
        return *refused;
    if (a->contains(QLatin1String("refuse"))) {
        const auto [status, reason] = accountRefusal(text(*a, "refuse"));
        return {status, refusal(reason)};
    }
    const QJsonValue hidden = r.body.value(QLatin1String("hidden"));
    // The client is expected to repeat the login with "hidden" as true or false. A text such as
    // "true" isn't a boolean and gets the same question again.
    if (a->value(QLatin1String("askVisibility")).toBool() && !hidden.isBool())
        return {409, QJsonObject{{QStringLiteral("ok"), false}, {QStringLiteral("needsVisibilityChoice"), true}}};
    if (auto banned = banRefusal(r.roomId, userId))
        return *banned;
    // Claimed only after every refusal has been passed, so a failed login takes no role. The
    // fallback to the name matches the identity joinAnswer() gives the member.
    if (roomRole)
        RoleEndpoints::of(m_standIn).claim(r.roomId, name, userId.isEmpty() ? name : userId);
    return {200, joinAnswer(r.roomId, userId, name, *a, kind, hidden.toBool(), r.address)};
}

std::optional<RoomEntryEndpoints::Answer> RoomEntryEndpoints::banRefusal(const QString& roomId,
                                                                         const QString& userId) const
{
    // A moderator's ban holds the user's next entries, in the form of the seeded bans.
    const std::optional<QString> ban = RoomAdmin::of(m_standIn).banOf(roomId, userId);
    // Moderators' bans are looked up by user id, so an entry without one is never held by them.
    if (!ban || userId.isEmpty())
        return std::nullopt;
    QJsonObject body = refusal(QStringLiteral("banned"));
    body.insert(QStringLiteral("ban"), *ban);
    body.insert(QStringLiteral("message"), kBanMarker);
    return Answer{403, body};
}

QJsonObject RoomEntryEndpoints::joinAnswer(const QString& roomId, const QString& userId, const QString& name,
                                           const QJsonObject& account, const char* kind, bool hidden,
                                           const QString& address) const
{
    // True for "orange", "master" and "moderator". It decides which extra keys the answer carries
    // at the end.
    const bool login = qstrcmp(kind, "guest") != 0 && qstrcmp(kind, "royal") != 0;
    SfuMember m;
    m.identity = userId.isEmpty() ? name : userId;
    m.name = name;
    m.room = roomId;
    // Without a seeded role the member keeps the default of SfuMember.
    if (account.contains(QLatin1String("role")))
        m.role = text(account, "role");
    m.banned = account.value(QLatin1String("banned")).toBool();
    m.hidden = hidden;
    m.royalEntry = account.value(QLatin1String("royalEntry")).toBool();
    m.entryEffect = account.value(QLatin1String("entryEffect")).toBool();
    m.isRoyal = account.value(QLatin1String("isRoyal")).toBool();
    // Keeps "not given" apart from "given but empty": a missing key or a JSON null gives nullopt,
    // while "" stays an empty text.
    auto optText = [&account](const char* key) -> std::optional<QString> {
        const QJsonValue v = account.value(QLatin1String(key));
        return v.isString() ? std::optional<QString>(v.toString()) : std::nullopt;
    };
    // A plain clip name is turned into a URL just below. An empty text and a value that already
    // holds "://" are left as they are.
    m.entryVideo = optText("entryVideo");
    // A seed names its clip; members get the stand-in's URL of it.
    if (m.entryVideo && !m.entryVideo->isEmpty() && !m.entryVideo->contains(QLatin1String("://")))
        m.entryVideo = m_standIn.entryVideos().url(*m.entryVideo).toString();
    if (account.value(QLatin1String("entryMs")).isDouble())
        m.entryMs = account.value(QLatin1String("entryMs")).toInt();
    m.cardDesign = optText("cardDesign");
    m.royalFrame = optText("royalFrame");
    m.colorKey = optText("colorKey");
    m.avatar = optText("avatar");

    ProfileEndpoints::of(m_standIn).noteMember(m.identity, name, account, m.isRoyal || m.entryEffect);
    RoomAdmin& admin = RoomAdmin::of(m_standIn);
    // The member must be complete by here. The same m goes into the recorded grant and later into
    // the token, so a field set in between would make the two differ.
    admin.recordMember(roomId, RoomGrant{m, account.value(QLatin1String("permissions")).toArray(), address,
                                         QLatin1String(kind)});
    // The room's settings as they stand now, after any change of its staff.
    const QJsonObject room = admin.settings(roomId);
    // The trailing slash is stripped because the seeds write their own: "{base}/a.png" would
    // otherwise get two.
    const QString base = m_standIn.baseUrl().toString(QUrl::StripTrailingSlash);
    // The fallback covers only settings that are absent. A setting stored as null is sent as null.
    auto orDefault = [&room, &base](const char* key, QJsonValue fallback) {
        const QJsonValue v = room.value(QLatin1String(key));
        return v.isUndefined() ? fallback : withStandInBase(v, base);
    };
    // Settings keys are sent even when unset, with their fallback. What is playing and the blocks
    // come from their own endpoints, so a member joining late gets their current state.
    QJsonObject o{{QStringLiteral("ok"), true},
                  {QStringLiteral("url"), m_standIn.sfuUrl().toString()},
                  {QStringLiteral("token"), m_standIn.sfuTokens().issue(m)},
                  {QStringLiteral("role"), m.role},
                  {QStringLiteral("permissions"), account.value(QLatin1String("permissions")).toArray()},
                  {QStringLiteral("royalEntry"), m.royalEntry},
                  {QStringLiteral("isRoyal"), m.isRoyal},
                  {QStringLiteral("accessCamera"), orDefault("accessCamera", QStringLiteral("everyone"))},
                  {QStringLiteral("accessPrivate"), orDefault("accessPrivate", QStringLiteral("everyone"))},
                  {QStringLiteral("accessMic"), orDefault("accessMic", QStringLiteral("everyone"))},
                  {QStringLiteral("background"), orDefault("background", QStringLiteral("none"))},
                  {QStringLiteral("barColors"), orDefault("barColors", QJsonValue::Null)},
                  {QStringLiteral("welcomeMessage"), orDefault("welcomeMessage", QString())},
                  {QStringLiteral("nowPlaying"), RoomMusic::of(m_standIn).nowPlaying(roomId)},
                  {QStringLiteral("blocks"), RoomSessionEndpoints::of(m_standIn).blocksOf(roomId)}};
    // Left out when the account has none, not sent as null.
    if (m.colorKey)
        o.insert(QStringLiteral("colorKey"), *m.colorKey);
    // The logins with a password get the effect and the lock mode. Guests and royal entries get
    // the card design instead, if there is one.
    if (login) {
        o.insert(QStringLiteral("entryEffect"), m.entryEffect);
        o.insert(QStringLiteral("lockMode"), orDefault("lockMode", QStringLiteral("open")));
    } else if (m.cardDesign) {
        o.insert(QStringLiteral("cardDesign"), *m.cardDesign);
    }
    return o;
}

RoomEntryEndpoints::Answer RoomEntryEndpoints::changePassword(const EntryRequest& r, bool royal)
{
    // A reference, so that replace() below changes the member list itself.
    QJsonArray& list = royal ? m_royal : m_orange;
    const QString name = text(r.body, "name");
    const QString room = text(r.body, "roomId");
    for (qsizetype i = 0; i < list.size(); ++i) {
        QJsonObject a = list.at(i).toObject();
        // A royal account is matched by name alone, a member-code one by name and room.
        if (text(a, "name") != name || (!royal && text(a, "room") != room))
            continue;
        // The first matching account decides: a wrong code ends the search with 403 and leaves the
        // password as it was.
        if (text(a, "code") != text(r.body, royal ? "royalCode" : "orangeCode"))
            return {403, refusal(QStringLiteral("bad_code"))};
        a.insert(QStringLiteral("password"), r.body.value(QLatin1String("newPassword")));
        list.replace(i, a);
        return {200, QJsonObject{{QStringLiteral("ok"), true}}};
    }
    return {404, refusal(QStringLiteral("not_found"))};
}

RoomEntryEndpoints::Answer RoomEntryEndpoints::avatars() const
{
    // Any value but 0 is used directly as the answer's status.
    if (m_avatarsFail)
        return {m_avatarsFail, refusal(QStringLiteral("unavailable"))};
    QJsonArray list;
    const QString base = m_standIn.baseUrl().toString() + QStringLiteral("/test-images/");
    // "avatar-rose" becomes the base URL followed by "/test-images/avatar-rose.png".
    for (const char* n : {"avatar-rose", "avatar-moon", "avatar-star", "avatar-sea", "avatar-sun"})
        list.append(QJsonObject{{QStringLiteral("url"), base + QLatin1String(n) + QStringLiteral(".png")}});
    return {200, QJsonObject{{QStringLiteral("avatars"), list}}};
}

}  // namespace kv::standin
