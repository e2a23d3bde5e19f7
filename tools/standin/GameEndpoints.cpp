/*
 * Answers the HTTP requests that show, open, join and close a room's game. serve() turns path and
 * method into a route name, records the request and resolves its user; respond() then writes
 * either a fixed raw answer or the result of answer(), which applies the rules in order. While
 * held, requests wait between those two steps with their responders. Matches and tokens belong to
 * the game server, membership to the signal server, roles and permissions to the room entries.
 */
#include "GameEndpoints.h"

#include "EncodedRoutes.h"

#include "AuthEndpoints.h"
#include "GameServer.h"
#include "RoomEntryEndpoints.h"
#include "SignalServer.h"
#include "StandIn.h"

#include <QFile>
#include "EncodedRoutes.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>
#include <QUrlQuery>

namespace kv::standin {

namespace {

const QStringList kStaffRoles{QStringLiteral("master"), QStringLiteral("orange"), QStringLiteral("support"),
                              QStringLiteral("admin")};
const QStringList kKnownKinds{QStringLiteral("hand"), QStringLiteral("ludo"), QStringLiteral("warDrums")};

// Yields an empty object when the file can't be opened or parsed. Each room then has no available
// games, and opening or joining a known kind ends in "game_not_allowed_here".
QJsonObject readRooms()
{
    QFile f(QStringLiteral(KV_STANDIN_DATA_DIR "/games/rooms.json"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object().value(QLatin1String("rooms")).toObject();
}

QJsonObject refusal(const QString& reason)
{
    return QJsonObject{{QStringLiteral("ok"), false}, {QStringLiteral("reason"), reason}};
}

}  // namespace

GameEndpoints::GameEndpoints(StandIn& standIn) : QObject(&standIn), m_standIn(standIn), m_rooms(readRooms())
{
    EncodedRoutes& routes = standIn.routes();
    const std::pair<const char*, const char*> paths[] = {
        {"/rooms/<arg>/game", "status"}, {"/rooms/<arg>/game/open", "open"}, {"/rooms/<arg>/game/join", "join"}};
    for (const auto& [path, name] : paths) {
        const QString route = QString::fromLatin1(name);
        // The room id comes decoded from its own path segment.
        routes.add(QString::fromLatin1(path),
                   [this, route](const QStringList& args, const QHttpServerRequest& req, QHttpServerResponder&& resp) {
                       serve(route, args.value(0), req, std::move(resp));
                   });
    }
}

GameEndpoints::~GameEndpoints() = default;

GameEndpoints& GameEndpoints::of(StandIn& standIn) { return *standIn.findChild<GameEndpoints*>(); }

void GameEndpoints::setRawAnswer(const QString& route, int status, QByteArray body, QByteArray contentType)
{
    // Keyed by the resolved route name: "status" and "close" share a path but take separate raw
    // answers.
    m_raw.insert(route, Raw{status, std::move(body), std::move(contentType)});
}

void GameEndpoints::setHeld(bool held)
{
    m_holding = held;
    if (held)
        return;
    // The waiting list is moved out before it is answered. Each answer is worked out now, from the
    // present state of room and match, but for the user found when the request arrived.
    auto waiting = std::move(m_held);
    for (Held& h : waiting)
        respond(h.request, h.user, *h.responder);
}

void GameEndpoints::serve(const QString& route, const QString& roomId, const QHttpServerRequest& req,
                          QHttpServerResponder&& resp)
{
    if (m_standIn.swallow(resp))
        return;
    using Method = QHttpServerRequest::Method;
    GameDoorRequest r;
    r.roomId = roomId;
    r.query = req.url().query();
    r.body = QJsonDocument::fromJson(req.body()).object();
    r.hadBearer = !req.value("Authorization").isEmpty();
    // The route stays empty when the method doesn't fit. DELETE on "/rooms/r1/game" becomes
    // "close", while GET on "/rooms/r1/game/open" stays empty, gets 405 and is not recorded.
    if (route == QLatin1String("status")) {
        if (req.method() == Method::Delete)
            r.route = QStringLiteral("close");
        else if (req.method() == Method::Get)
            r.route = QStringLiteral("status");
    } else if (req.method() == Method::Post) {
        r.route = route;
    }
    if (r.route.isEmpty()) {
        resp.write(QHttpServerResponder::StatusCode::MethodNotAllowed);
        return;
    }
    // Recorded before the user is known, so requests that end in 401 are listed too.
    m_requests.append(r);
    Q_EMIT requestReceived(r.route);
    const std::optional<QString> user = m_standIn.auth().bearerUser(req);
    if (m_holding) {
        m_held.push_back(Held{r, user, std::make_unique<QHttpServerResponder>(std::move(resp))});
        return;
    }
    respond(r, user, resp);
}

void GameEndpoints::respond(const GameDoorRequest& r, const std::optional<QString>& user, QHttpServerResponder& resp)
{
    // A raw answer comes before the user check, so it is sent even to a caller without a valid
    // bearer.
    if (auto raw = m_raw.constFind(r.route); raw != m_raw.constEnd()) {
        resp.write(raw->body, raw->contentType, QHttpServerResponder::StatusCode(raw->status));
        return;
    }
    const Answer a = user ? answer(r, *user) : Answer{401, refusal(QStringLiteral("unauthorized"))};
    resp.write(QJsonDocument(a.body).toJson(QJsonDocument::Compact), "application/json",
               QHttpServerResponder::StatusCode(a.status));
}

// One of the staff roles is enough without the permission, and the permission is enough with
// another role. A user without an entry record in the room may not start anything.
bool GameEndpoints::mayStart(const QString& roomId, const QString& user) const
{
    const auto record = RoomEntryEndpoints::of(m_standIn).grant(roomId, user);
    return record && (kStaffRoles.contains(record->member.role) ||
                      record->permissions.contains(QJsonValue(QStringLiteral("game.start"))));
}

// An empty object means that no match is active; the status answer then carries no "active" key.
QJsonObject GameEndpoints::activeJson(const QString& roomId) const
{
    const GameMatch* m = m_standIn.gameServer().activeMatch(roomId);
    if (!m)
        return {};
    return QJsonObject{{QStringLiteral("matchId"), m->matchId},
                       {QStringLiteral("game"), m->kind},
                       {QStringLiteral("hostUid"), m->hostUid},
                       {QStringLiteral("status"), m->status},
                       {QStringLiteral("players"), int(m->players.size())}};
}

GameEndpoints::Answer GameEndpoints::answer(const GameDoorRequest& r, const QString& user)
{
    // Only members in the room, as the signal server sees it, ask about its games.
    if (!m_standIn.signalServer().participants(r.roomId).contains(user))
        return {403, refusal(QStringLiteral("not_in_room"))};
    const QJsonObject room = m_rooms.value(r.roomId).toObject();
    const QJsonArray available = room.value(QLatin1String("available")).toArray();
    GameServer& games = m_standIn.gameServer();

    if (r.route == QLatin1String("status")) {
        QJsonObject body;
        // "light=1" drops only the list of games; an active match is still reported.
        if (QUrlQuery(r.query).queryItemValue(QStringLiteral("light")) != QLatin1String("1"))
            body.insert(QStringLiteral("available"), available);
        const QJsonObject active = activeJson(r.roomId);
        if (!active.isEmpty())
            body.insert(QStringLiteral("active"), active);
        return {200, body};
    }
    if (r.route == QLatin1String("close")) {
        // Permission is checked before the match, so a member without it gets 403 whether or not a
        // game is running.
        if (!mayStart(r.roomId, user))
            return {403, refusal(QStringLiteral("forbidden"))};
        if (!games.endMatch(r.roomId))
            return {404, refusal(QStringLiteral("no_active_game"))};
        return {200, QJsonObject{{QStringLiteral("ok"), true}}};
    }

    const QJsonValue kindValue = r.body.value(QLatin1String("game"));
    const QString kind = kindValue.toString();
    // For "open" the permission comes before the kind: a member who may not start gets "forbidden"
    // even for an unknown game. A join skips this check.
    if (r.route == QLatin1String("open") && !mayStart(r.roomId, user))
        return {403, refusal(QStringLiteral("forbidden"))};
    if (!kindValue.isString() || !kKnownKinds.contains(kind))
        return {400, refusal(QStringLiteral("unknown_game"))};
    // A known kind must also be in this room's own list, which holds objects with an "id". A room
    // missing from the data offers nothing.
    bool offered = false;
    for (const QJsonValue& g : available)
        offered = offered || g.toObject().value(QLatin1String("id")).toString() == kind;
    if (!offered)
        return {403, refusal(QStringLiteral("game_not_allowed_here"))};
    const GameMatch* active = games.activeMatch(r.roomId);
    if (r.route == QLatin1String("open")) {
        // One active match blocks the room for every kind, so opening "hand" while "ludo" runs
        // gives 409. openMatch() doesn't test this itself.
        if (active)
            return {409, refusal(QStringLiteral("room_busy"))};
        const QString matchId = games.openMatch(r.roomId, kind, user);
        return {200, QJsonObject{{QStringLiteral("ok"), true}, {QStringLiteral("matchId"), matchId}}};
    }
    // The caller must name the kind that is running: joining "hand" while "ludo" is active gets
    // 404, the same as with no match.
    if (!active || active->kind != kind)
        return {404, refusal(QStringLiteral("no_active_game"))};
    const auto record = RoomEntryEndpoints::of(m_standIn).grant(r.roomId, user);
    const QString name = record ? record->member.name : user;
    // The token ties user, room, match and kind together, and the game server compares them with
    // the match when the socket connects. Without an entry record the user's id serves as the
    // name.
    QJsonObject body{{QStringLiteral("ok"), true},
                     {QStringLiteral("token"), games.issueToken(user, name, r.roomId, active->matchId, kind)},
                     {QStringLiteral("matchId"), active->matchId}};
    if (!room.value(QLatin1String("noWsUrl")).toBool())
        body.insert(QStringLiteral("wsUrl"), m_standIn.gameUrl().toString());
    return {200, body};
}

}  // namespace kv::standin
