/*
 * Keeps each room's microphone seats, turn timers and feature blocks in memory and serves the
 * calls that read or change them. routeRoom() ties a path to a handler, and serveRoom() runs the
 * shared checks first, so a handler can count on a known user with a grant for the room. Seats are
 * refilled by promote(), and broadcast() sends the resulting mic_state to the room. Moderation
 * events and the development hooks act on the same queues and blocks, which are filled from the
 * seed file on first use.
 */
#include "RoomSessionEndpoints.h"

#include "RoomMusic.h"

#include "RoomAdmin.h"

#include "AuthEndpoints.h"
#include "EncodedRoutes.h"
#include "RoomEntryEndpoints.h"
#include "SignalServer.h"
#include "StandIn.h"

#include <QFile>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace kv::standin {

namespace {

QJsonObject readSeed()
{
    QFile f(QStringLiteral(KV_STANDIN_DATA_DIR "/room/sessions.json"));
    // Without the file the seed is an empty object, and the defaults in the code apply: turns of
    // 120 s, two active speakers, no residents and no blocks.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

QJsonObject refusal(const QString& reason)
{
    return QJsonObject{{QStringLiteral("ok"), false}, {QStringLiteral("reason"), reason}};
}

void write(QHttpServerResponder& resp, int status, const QJsonObject& body)
{
    resp.write(QJsonDocument(body).toJson(QJsonDocument::Compact), "application/json",
               QHttpServerResponder::StatusCode(status));
}

QHttpServerRequest::Method methodOf(const char* method)
{
    // Whatever is not "GET" counts as POST, so a route for a third method needs a new case here.
    return qstrcmp(method, "GET") == 0 ? QHttpServerRequest::Method::Get : QHttpServerRequest::Method::Post;
}

QString feature(const QJsonObject& event) { return event.value(QLatin1String("feature")).toString(); }

}  // namespace

RoomSessionEndpoints::RoomSessionEndpoints(StandIn& standIn) : QObject(&standIn), m_standIn(standIn), m_seed(readSeed())
{
    m_turnSeconds = m_seed.value(QLatin1String("turnSeconds")).toInt(120);
    // The method is given as a string literal because routeRoom() stores the bare pointer in its
    // lambda for as long as the route exists.
    routeRoom("/mic", "GET", &RoomSessionEndpoints::getMic);
    routeRoom("/mic/request", "POST", &RoomSessionEndpoints::requestMic);
    routeRoom("/mic/release", "POST", &RoomSessionEndpoints::releaseMic);
    routeRoom("/mod/blocks", "GET", &RoomSessionEndpoints::blocks);
    routeRoom("/rejoin", "POST", &RoomSessionEndpoints::rejoin);
    EncodedRoutes& routes = m_standIn.routes();
    routes.add(QStringLiteral("/session/leave"),
               [this](const QStringList&, const QHttpServerRequest& req, QHttpServerResponder&& resp) {
                   serveLeave(req, std::move(resp));
               });
    for (const char* kind : {"moderation", "system", "drop", "sfu"}) {
        // The lambda takes a QString copy of the kind, which serveDev() later compares to pick its
        // branch.
        const QString k = QLatin1String(kind);
        routes.add(QStringLiteral("/dev/rooms/<arg>/") + k,
                   [this, k](const QStringList& args, const QHttpServerRequest& req, QHttpServerResponder&& resp) {
                       serveDev(args.at(0), k, req, std::move(resp));
                   });
    }
}

RoomSessionEndpoints::~RoomSessionEndpoints() = default;

void RoomSessionEndpoints::seedResidents()
{
    // Once the port is known: their pictures are the stand-in's own.
    if (m_residentsSeeded)
        return;
    // A second call must do nothing, or each resident would be added to the signal server again.
    m_residentsSeeded = true;
    // Without the trailing slash, an avatar written as "{base}/a.png" gets one slash after the
    // host and not two.
    const QString base = m_standIn.baseUrl().toString(QUrl::StripTrailingSlash);
    const QJsonObject rooms = m_seed.value(QLatin1String("rooms")).toObject();
    for (auto room = rooms.begin(); room != rooms.end(); ++room) {
        for (const QJsonValue& v : room.value().toObject().value(QLatin1String("members")).toArray()) {
            const QJsonObject m = v.toObject();
            QJsonObject meta = m.value(QLatin1String("metadata")).toObject();
            // Only an avatar that is there as text is rewritten; a resident without one keeps
            // metadata without the key.
            if (meta.value(QLatin1String("avatar")).isString())
                meta.insert(QStringLiteral("avatar"),
                            meta.value(QLatin1String("avatar")).toString().replace(QLatin1String("{base}"), base));
            m_standIn.signalServer().addResident(room.key(), m.value(QLatin1String("identity")).toString(),
                                                 m.value(QLatin1String("name")).toString(), meta);
        }
    }
}

RoomSessionEndpoints& RoomSessionEndpoints::of(StandIn& standIn)
{
    return *standIn.findChild<RoomSessionEndpoints*>(QString(), Qt::FindDirectChildrenOnly);
}

void RoomSessionEndpoints::routeRoom(
    const char* tail, const char* method,
    Reply (RoomSessionEndpoints::*handler)(const QString&, const QString&, const QHttpServerRequest&))
{
    // The id is one segment of the path as sent, decoded after the match.
    m_standIn.routes().add(
        QStringLiteral("/rooms/<arg>") + QLatin1String(tail),
        [this, method, handler](const QStringList& args, const QHttpServerRequest& req, QHttpServerResponder&& resp) {
            serveRoom(args.at(0), req, std::move(resp), method, handler);
        });
}

void RoomSessionEndpoints::serveRoom(
    const QString& roomId, const QHttpServerRequest& req, QHttpServerResponder&& resp, const char* method,
    Reply (RoomSessionEndpoints::*handler)(const QString&, const QString&, const QHttpServerRequest&))
{
    // A swallowed request ends here before it can touch any state.
    if (m_standIn.swallow(resp))
        return;
    if (req.method() != methodOf(method)) {
        resp.write(QHttpServerResponder::StatusCode::MethodNotAllowed);
        return;
    }
    const std::optional<QString> user = m_standIn.auth().bearerUser(req);
    if (!user) {
        write(resp, 401, refusal(QStringLiteral("unauthorized")));
        return;
    }
    // Only a member that entered this room may touch its seats, blocks or rejoin.
    if (!RoomEntryEndpoints::of(m_standIn).grant(roomId, *user)) {
        write(resp, 403, refusal(QStringLiteral("not_in_room")));
        return;
    }
    // Handlers return a status and a body instead of writing, so a room call is answered in this
    // one place.
    const Reply r = (this->*handler)(roomId, *user, req);
    write(resp, r.status, r.body);
}

// Finds who may take the microphone, the first source that knows winning: the value set for the
// room in this object, the level staff saved, the session seed, then the room state, with
// "everyone" as the last resort.
QString RoomSessionEndpoints::accessMic(const QString& roomId) const
{
    if (auto it = m_accessMic.constFind(roomId); it != m_accessMic.constEnd())
        return *it;
    // A level the room's staff saved wins over the seeds.
    RoomAdmin& admin = RoomAdmin::of(m_standIn);
    if (admin.changedSince(roomId, QStringLiteral("accessMic")))
        return admin.settings(roomId).value(QLatin1String("accessMic")).toString();
    const QJsonValue seeded = m_seed.value(QLatin1String("rooms")).toObject().value(roomId).toObject().value(
        QLatin1String("accessMic"));
    if (seeded.isString())
        return seeded.toString();
    return RoomEntryEndpoints::of(m_standIn).roomState(roomId).value(QLatin1String("accessMic")).toString(
        QStringLiteral("everyone"));
}

// Creates the room's queue on first use, with the seeded limit or 2. The reference points into the
// hash, and inserting another room may move the entries, so do not keep it across such a call.
RoomSessionEndpoints::Queue& RoomSessionEndpoints::queue(const QString& roomId)
{
    auto it = m_queues.find(roomId);
    if (it == m_queues.end()) {
        Queue q;
        q.activeLimit = m_seed.value(QLatin1String("activeLimit")).toInt(2);
        it = m_queues.insert(roomId, q);
    }
    return *it;
}

QJsonObject RoomSessionEndpoints::micState(const QString& roomId) const
{
    // A copy, since this method is const and must not create an entry just because someone asked.
    // Copying does not start a second countdown: the timer is behind a shared pointer.
    const Queue q = m_queues.value(roomId, Queue{});
    auto list = [](const QStringList& l) { return QJsonArray::fromStringList(l); };
    // "remaining" is null both when nobody speaks and during open time. A room without a queue yet
    // still reports the seeded limit, not the default of an empty Queue.
    return QJsonObject{{QStringLiteral("type"), QStringLiteral("mic_state")},
                       {QStringLiteral("primary"), q.primary ? QJsonValue(*q.primary) : QJsonValue::Null},
                       {QStringLiteral("coSpeakers"), list(q.coSpeakers)},
                       {QStringLiteral("queue"), list(q.waiting)},
                       {QStringLiteral("remaining"), q.primary && !q.openTime ? QJsonValue(q.remaining) : QJsonValue::Null},
                       {QStringLiteral("activeLimit"), m_queues.contains(roomId)
                                                           ? q.activeLimit
                                                           : m_seed.value(QLatin1String("activeLimit")).toInt(2)}};
}

void RoomSessionEndpoints::broadcast(const QString& roomId)
{
    m_standIn.signalServer().sendServerData(roomId, QJsonDocument(micState(roomId)).toJson(QJsonDocument::Compact));
}

// Starts a full turn for whoever is primary now; the caller sets the primary first. It also ends
// open time, so a next speaker does not inherit it.
void RoomSessionEndpoints::startTurn(const QString& roomId)
{
    Queue& q = queue(roomId);
    q.remaining = m_turnSeconds;
    q.openTime = false;
    // Replacing the pointer lets go of the previous turn's timer, so two countdowns do not run on
    // one queue.
    q.turn = std::make_shared<QTimer>();
    q.turn->setInterval(1000);
    QObject::connect(q.turn.get(), &QTimer::timeout, this, [this, roomId] {
        // Looked up again on each tick, because a reference taken at the start could be stale
        // after the hash has grown. With 120 s, the 120th tick reaches 0 and ends the turn. Ticks
        // are not broadcast.
        Queue& running = queue(roomId);
        if (--running.remaining <= 0)
            endTurn(roomId);
    });
    q.turn->start();
}

// Fills free seats after a change and keeps the rule that co-speakers exist only beside a primary.
// It only rearranges the queue; sending the new state is up to the caller.
void RoomSessionEndpoints::promote(const QString& roomId)
{
    Queue& q = queue(roomId);
    // A co-speaker moves up before anyone waiting.
    if (!q.primary && !q.coSpeakers.isEmpty()) {
        q.primary = q.coSpeakers.takeFirst();
        startTurn(roomId);
    }
    // The primary counts toward the limit. With a limit of 2 and A, B and C waiting in an empty
    // room, A becomes primary, B co-speaker, and C stays in line because 1 + 1 is no longer below
    // 2.
    while (!q.waiting.isEmpty() && int(q.coSpeakers.size()) + (q.primary ? 1 : 0) < q.activeLimit) {
        const QString next = q.waiting.takeFirst();
        if (!q.primary) {
            q.primary = next;
            startTurn(roomId);
        } else {
            q.coSpeakers.append(next);
        }
    }
    // With nobody speaking there must be no countdown left to run.
    if (!q.primary)
        q.turn.reset();
}

// Takes the user out of whichever place they hold and lets others move up. A user who holds none
// is no error. If A speaks, B is co-speaker and C waits, removing A makes B primary with a fresh
// turn and C co-speaker.
void RoomSessionEndpoints::removeFromQueue(const QString& roomId, const QString& user)
{
    Queue& q = queue(roomId);
    if (q.primary == user) {
        q.primary.reset();
        q.turn.reset();
    }
    q.coSpeakers.removeAll(user);
    q.waiting.removeAll(user);
    promote(roomId);
}

void RoomSessionEndpoints::endTurn(const QString& roomId)
{
    Queue& q = queue(roomId);
    // The seat may already be empty, in which case there is nothing to end and nothing to
    // announce.
    if (!q.primary)
        return;
    const QString speaker = *q.primary;  // a copy: the removal clears the field
    removeFromQueue(roomId, speaker);
    broadcast(roomId);
}

RoomSessionEndpoints::Reply RoomSessionEndpoints::getMic(const QString& roomId, const QString&,
                                                         const QHttpServerRequest&)
{
    return {200, micState(roomId)};
}

RoomSessionEndpoints::Reply RoomSessionEndpoints::requestMic(const QString& roomId, const QString& user,
                                                             const QHttpServerRequest&)
{
    // Denials also travel as 200 with "ok": true; the client tells them apart by "result" alone.
    auto result = [](const char* r) {
        return Reply{200, QJsonObject{{QStringLiteral("ok"), true}, {QStringLiteral("result"), QLatin1String(r)}}};
    };
    const QString access = accessMic(roomId);
    // "none" comes before any look at the role, so it locks out staff as well.
    if (access == QLatin1String("none"))
        return result("mic_locked");
    const auto grant = RoomEntryEndpoints::of(m_standIn).grant(roomId, user);
    if (access == QLatin1String("moderators") && !grant->staffOrPermitted())
        return result("mic_moderators_only");
    ensureBlocks(roomId);
    const QJsonObject blocked = m_blocks.value(roomId);
    const QJsonValue mine = blocked.value(user);
    // An entry has one of two shapes: a bare array of features, or an object that holds them under
    // "features". Any other value gives an empty list.
    const QJsonArray features = mine.isArray() ? mine.toArray() : mine.toObject().value(QLatin1String("features")).toArray();
    if (features.contains(QStringLiteral("mic")))
        return result("mic_blocked");
    Queue& q = queue(roomId);
    // Asking again is harmless: a seated or waiting user gets the current standing back, with no
    // second entry and no broadcast.
    if (q.primary == user || q.coSpeakers.contains(user))
        return result("granted");
    if (q.waiting.contains(user))
        return result("queued");
    // The user joins the end of the line even when a seat is free, and promote() then seats them
    // at once if there is room. This keeps those who came earlier in front.
    q.waiting.append(user);
    promote(roomId);
    broadcast(roomId);
    // Read after promote(), so the answer tells where the user ended up.
    return result(q.waiting.contains(user) ? "queued" : "granted");
}

RoomSessionEndpoints::Reply RoomSessionEndpoints::releaseMic(const QString& roomId, const QString& user,
                                                             const QHttpServerRequest&)
{
    // Gives up a seat or a place in line alike, and answers ok even if the user had neither.
    removeFromQueue(roomId, user);
    broadcast(roomId);
    return {200, QJsonObject{{QStringLiteral("ok"), true}}};
}

void RoomSessionEndpoints::ensureBlocks(const QString& roomId)
{
    // The seed is copied once. A room whose blocks were all lifted keeps an empty entry, so the
    // seeded ones do not come back.
    if (!m_blocks.contains(roomId))
        m_blocks.insert(roomId, m_seed.value(QLatin1String("rooms"))
                                    .toObject()
                                    .value(roomId)
                                    .toObject()
                                    .value(QLatin1String("blocks"))
                                    .toObject());
}

RoomSessionEndpoints::Reply RoomSessionEndpoints::blocks(const QString& roomId, const QString&,
                                                         const QHttpServerRequest&)
{
    ensureBlocks(roomId);
    return {200, QJsonObject{{QStringLiteral("ok"), true}, {QStringLiteral("blocks"), m_blocks.value(roomId)}}};
}

RoomSessionEndpoints::Reply RoomSessionEndpoints::rejoin(const QString& roomId, const QString& user,
                                                         const QHttpServerRequest& req)
{
    // Counted before any check, so attempts that are refused below are in the list too.
    m_rejoins << user;
    // A status other than 0 forces this refusal, whatever the body holds.
    if (m_rejoinStatus)
        return {m_rejoinStatus, refusal(m_rejoinReason)};
    const QJsonObject body = QJsonDocument::fromJson(req.body()).object();
    // The device id must be a non-empty string and the fingerprint an object; a body that is not
    // JSON fails both.
    if (body.value(QLatin1String("deviceId")).toString().isEmpty() ||
        !body.value(QLatin1String("fingerprint")).isObject())
        return {400, refusal(QStringLiteral("device_required"))};
    RoomGrant grant = *RoomEntryEndpoints::of(m_standIn).grant(roomId, user);
    QJsonObject o{{QStringLiteral("ok"), true},
                  {QStringLiteral("url"), m_standIn.sfuUrl().toString()},
                  {QStringLiteral("token"), m_standIn.sfuTokens().issue(grant.member)},
                  {QStringLiteral("role"), grant.member.role},
                  {QStringLiteral("permissions"), grant.permissions},
                  {QStringLiteral("nowPlaying"), RoomMusic::of(m_standIn).nowPlaying(roomId)}};
    // The key is absent, not null, for a member without a color.
    if (grant.member.colorKey)
        o.insert(QStringLiteral("colorKey"), *grant.member.colorKey);
    // Removed at the end, so the rest of the reply, token included, is the same as in a normal
    // rejoin.
    if (m_rejoinWithoutRole) {
        o.remove(QStringLiteral("role"));
        o.remove(QStringLiteral("colorKey"));
        o.remove(QStringLiteral("permissions"));
    }
    return {200, o};
}

void RoomSessionEndpoints::setLeaveHeld(bool held)
{
    m_leaveHeld = held;
    // The flag is cleared first, then the waiting calls get their plain ok. Their seats were
    // already given up when the requests came in.
    if (!held)
        m_heldLeaves.release([](QHttpServerResponder& r) { write(r, 200, QJsonObject{{QStringLiteral("ok"), true}}); });
}

void RoomSessionEndpoints::serveLeave(const QHttpServerRequest& req, QHttpServerResponder&& resp)
{
    if (m_standIn.swallow(resp))
        return;
    if (req.method() != QHttpServerRequest::Method::Post) {
        resp.write(QHttpServerResponder::StatusCode::MethodNotAllowed);
        return;
    }
    const std::optional<QString> user = m_standIn.auth().bearerUser(req);
    // Recorded and signalled before the bearer is judged: a leave without a valid one shows up as
    // an empty name and then gets 401.
    m_leaves << user.value_or(QString());
    Q_EMIT sessionLeaveReceived(user.value_or(QString()));
    if (!user) {
        write(resp, 401, refusal(QStringLiteral("unauthorized")));
        return;
    }
    // The call names no room, so the user is taken out of each queue they appear in.
    const QStringList rooms = m_queues.keys();
    for (const QString& room : rooms) {
        // The value is a copy, so it stays intact while removeFromQueue() changes the stored
        // queue.
        const Queue& q = m_queues.value(room);
        if (q.primary == *user || q.coSpeakers.contains(*user) || q.waiting.contains(*user)) {
            removeFromQueue(room, *user);
            broadcast(room);
        }
    }
    // Only the answer is held back; the seats are free and the rooms told by now.
    if (m_leaveHeld) {
        m_heldLeaves.hold(std::move(resp));
        return;
    }
    write(resp, 200, QJsonObject{{QStringLiteral("ok"), true}});
}

void RoomSessionEndpoints::sendModeration(const QString& roomId, QJsonObject event)
{
    event.insert(QStringLiteral("type"), QStringLiteral("moderation"));
    const QString action = event.value(QLatin1String("action")).toString();
    const QString target = event.value(QLatin1String("targetUid")).toString();
    if ((action == QLatin1String("block") || action == QLatin1String("unblock")) && !target.isEmpty()) {
        ensureBlocks(roomId);
        QJsonObject all = m_blocks.value(roomId);
        const QJsonValue entry = all.value(target);
        // Reads both shapes of an entry, but writes back the object form, so a seeded bare array
        // is converted at the first change.
        QJsonArray features = entry.isArray() ? entry.toArray() : entry.toObject().value(QLatin1String("features")).toArray();
        if (action == QLatin1String("block") && !features.contains(feature(event)))
            features.append(feature(event));
        if (action == QLatin1String("unblock")) {
            // Runs from the end because removing an element shifts those after it.
            for (qsizetype i = features.size() - 1; i >= 0; --i)
                if (features.at(i).toString() == feature(event))
                    features.removeAt(i);
        }
        // A member with no blocked feature left loses the whole entry. With "mic" and "chat"
        // blocked, lifting "mic" keeps the entry with "chat"; lifting "chat" as well removes it.
        if (features.isEmpty())
            all.remove(target);
        else
            all.insert(target, QJsonObject{{QStringLiteral("features"), features},
                                           {QStringLiteral("by"), event.value(QLatin1String("byName"))}});
        m_blocks.insert(roomId, all);
        if (action == QLatin1String("block") && feature(event) == QLatin1String("mic"))
            removeFromQueue(roomId, target);
    }
    // Sent before a kick or ban takes effect, while the target is still a participant of the room.
    m_standIn.signalServer().sendServerData(roomId, QJsonDocument(event).toJson(QJsonDocument::Compact));
    if ((action == QLatin1String("kick") || action == QLatin1String("ban")) && !target.isEmpty()) {
        removeFromQueue(roomId, target);
        m_standIn.signalServer().removeParticipant(roomId, target);
        broadcast(roomId);
    }
}

// Only delivers the message, to the given destinations. Unlike sendModeration(), it leaves blocks,
// seats and participants as they are.
void RoomSessionEndpoints::sendModerationTo(const QString& roomId, QJsonObject event, const QStringList& destinations)
{
    event.insert(QStringLiteral("type"), QStringLiteral("moderation"));
    m_standIn.signalServer().sendServerData(roomId, QJsonDocument(event).toJson(QJsonDocument::Compact), destinations);
}

QJsonObject RoomSessionEndpoints::blocksOf(const QString& roomId)
{
    // Loads the seed first, so a room nobody has asked about yet still shows its seeded blocks.
    ensureBlocks(roomId);
    return m_blocks.value(roomId);
}

bool RoomSessionEndpoints::isSeated(const QString& roomId, const QString& user) const
{
    // Looks up without queue(), so a mere question creates no entry. Seated means primary or
    // co-speaker; waiting is answered by isQueued().
    const auto q = m_queues.constFind(roomId);
    return q != m_queues.constEnd() && (q->primary == user || q->coSpeakers.contains(user));
}

bool RoomSessionEndpoints::isQueued(const QString& roomId, const QString& user) const
{
    const auto q = m_queues.constFind(roomId);
    return q != m_queues.constEnd() && q->waiting.contains(user);
}

std::optional<QString> RoomSessionEndpoints::primaryOf(const QString& roomId) const
{
    const auto q = m_queues.constFind(roomId);
    // A room without a queue and a queue without a speaker give the same empty result.
    return q == m_queues.constEnd() ? std::nullopt : q->primary;
}

// Puts the target in the primary seat whatever the line says. Clearing the two lists first keeps a
// user in one place only. The previous primary is replaced and goes back to neither list.
void RoomSessionEndpoints::giveSeat(const QString& roomId, const QString& target)
{
    Queue& q = queue(roomId);
    q.coSpeakers.removeAll(target);
    q.waiting.removeAll(target);
    q.primary = target;
    startTurn(roomId);
    broadcast(roomId);
}

bool RoomSessionEndpoints::addCoSpeaker(const QString& roomId, const QString& target)
{
    Queue& q = queue(roomId);
    // Already seated counts as success, without a new turn or a broadcast.
    if (q.primary == target || q.coSpeakers.contains(target))
        return true;
    // With a limit of 2, a primary and one co-speaker make 2, so a third is refused and keeps any
    // place in line.
    if (int(q.coSpeakers.size()) + (q.primary ? 1 : 0) >= q.activeLimit)
        return false;
    q.waiting.removeAll(target);
    q.coSpeakers.append(target);
    // In a room with no primary the new co-speaker moves straight up and starts a turn.
    promote(roomId);
    broadcast(roomId);
    return true;
}

void RoomSessionEndpoints::dropFromMic(const QString& roomId, const QString& target)
{
    removeFromQueue(roomId, target);
    broadcast(roomId);
}

// Gives the present speaker a new full turn, or open time; false means nobody is speaking.
bool RoomSessionEndpoints::renewTurn(const QString& roomId, bool open)
{
    Queue& q = queue(roomId);
    if (!q.primary)
        return false;
    startTurn(roomId);
    if (open) {
        // Open time: the turn runs until someone ends it.
        q.turn.reset();
        // Has to follow startTurn(), which clears the flag and creates a timer. From here
        // mic_state reports "remaining" as null.
        q.openTime = true;
    }
    broadcast(roomId);
    return true;
}

void RoomSessionEndpoints::sendSystem(const QString& roomId, QJsonObject keys)
{
    // Overwrites any "type" the caller passed, so the message is always a system one.
    keys.insert(QStringLiteral("type"), QStringLiteral("system"));
    m_standIn.signalServer().sendServerData(roomId, QJsonDocument(keys).toJson(QJsonDocument::Compact));
}

void RoomSessionEndpoints::serveDev(const QString& roomId, const QString& kind, const QHttpServerRequest& req,
                                    QHttpServerResponder&& resp)
{
    if (m_standIn.swallow(resp))
        return;
    // A development hook: only from this machine.
    if (!req.remoteAddress().isLoopback()) {
        write(resp, 403, refusal(QStringLiteral("loopback_only")));
        return;
    }
    if (req.method() != QHttpServerRequest::Method::Post) {
        resp.write(QHttpServerResponder::StatusCode::MethodNotAllowed);
        return;
    }
    const QJsonDocument doc = QJsonDocument::fromJson(req.body());
    // A JSON array is refused here just like text that does not parse.
    if (!doc.isObject()) {
        write(resp, 400, refusal(QStringLiteral("bad_json")));
        return;
    }
    if (kind == QLatin1String("moderation")) {
        sendModeration(roomId, doc.object());
    } else if (kind == QLatin1String("drop")) {
        // {"identity"}: the member's connection is lost, as a network would lose it.
        if (!m_standIn.signalServer().dropConnection(roomId, doc.object().value(QLatin1String("identity")).toString())) {
            write(resp, 404, refusal(QStringLiteral("not_in_room")));
            return;
        }
    } else if (kind == QLatin1String("sfu")) {
        // {"away": true} cuts every SFU socket until {"away": false}; "backAfterMs" brings it back alone.
        const QJsonObject o = doc.object();
        // A missing "away" reads as false and therefore brings the server back.
        m_standIn.signalServer().setAway(o.value(QLatin1String("away")).toBool());
        const int back = o.value(QLatin1String("backAfterMs")).toInt(0);
        // The wait is capped at one minute: 90000 becomes 60000. Without a positive value the
        // server stays away until another call.
        if (o.value(QLatin1String("away")).toBool() && back > 0)
            QTimer::singleShot(std::min(back, 60000), this, [this] { m_standIn.signalServer().setAway(false); });
    } else {
        // The remaining kind, "system": the posted object goes to the room as it is, apart from
        // its type.
        sendSystem(roomId, doc.object());
    }
    write(resp, 200, QJsonObject{{QStringLiteral("ok"), true}});
}

}  // namespace kv::standin
