/*
 * Registers a route for each moderation and microphone action, records the POSTs that arrive and
 * answers them from the room's state. serve() logs a request and passes it to respond(), which
 * finds the caller's membership and picks moderate() or moveSeats(). Those two check the right,
 * the fields and the target in that order, act through RoomAdmin and RoomSessionEndpoints, and
 * return a Reply for respond() to write. A held request runs respond() at its release, so it is
 * judged by the room as it is then, not as it was on arrival.
 */
#include "ModerationEndpoints.h"

#include "AuthEndpoints.h"
#include "EncodedRoutes.h"
#include "JsonKeyOrder.h"
#include "RoomAdmin.h"
#include "RoomEntryEndpoints.h"
#include "RoomLogs.h"
#include "RoomSessionEndpoints.h"
#include "SignalServer.h"
#include "StandIn.h"

#include <QDateTime>
#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonArray>
#include <QJsonDocument>

namespace kv::standin {

namespace {

// Each entry is both the end of a route and the text that mayMod() and moderate() compare with, so
// a new action needs its own branch in both. Without one, mayMod() would ask for the block rights,
// and moderate() would announce the action to the room as a ban.
const QStringList kModActions{QStringLiteral("kick"),  QStringLiteral("ban"),     QStringLiteral("ban-global"),
                              QStringLiteral("unban"), QStringLiteral("warn"),    QStringLiteral("view-ip"),
                              QStringLiteral("block"), QStringLiteral("unblock"), QStringLiteral("clear-chat")};
// The slash in "co/add" is part of the path, which ends in "/mic/co/add". In mayMic() and
// moveSeats() renew is what is left after the other four, so an action added here would be treated
// as a renew until it gets a branch.
const QStringList kMicActions{QStringLiteral("give"), QStringLiteral("co/add"), QStringLiteral("take"),
                              QStringLiteral("kick"), QStringLiteral("renew")};
// The names are also the ends of the rights: blocking "mic" asks for "user.block_mic".
const QStringList kFeatures{QStringLiteral("mic"), QStringLiteral("chat"), QStringLiteral("cam")};

// The status is not in the body; callers pair this with 401, 403 or 409.
QJsonObject refusal(const QString& reason)
{
    return QJsonObject{{QStringLiteral("ok"), false}, {QStringLiteral("reason"), reason}};
}

QJsonObject done() { return QJsonObject{{QStringLiteral("ok"), true}}; }

// Gives an empty object when the file cannot be opened or holds no JSON object. viewIp() then
// answers with the address of the entry and an empty country and flag. KV_STANDIN_DATA_DIR must be
// a string literal, because it is joined to the path at compile time.
QJsonObject readIpSeed()
{
    QFile f(QStringLiteral(KV_STANDIN_DATA_DIR "/room/ip-lookup.json"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

// A text field that is there and not empty.
std::optional<QString> textField(const QJsonObject& body, const char* key)
{
    // A missing key, a null and a number all fail isString(), so callers handle absent, mistyped
    // and empty as one case.
    const QJsonValue v = body.value(QLatin1String(key));
    if (!v.isString() || v.toString().isEmpty())
        return std::nullopt;
    return v.toString();
}

bool holdsAny(const RoomGrant& g, const QStringList& keys)
{
    for (const QString& k : keys)
        if (g.permissions.contains(k))
            return true;
    return false;
}

// One right that starts with "mic." is enough, "mic.renew" as well as "mic.give". mayMic() asks
// this of members who add themselves as co-speaker.
bool holdsMicKey(const RoomGrant& g)
{
    for (const QJsonValue& v : g.permissions)
        if (v.toString().startsWith(QLatin1String("mic.")))
            return true;
    return false;
}

// The moderation actions that act on a member in the room, and so obey the rank order.
bool actsOnMember(const QString& action)
{
    return action != QLatin1String("unban") && action != QLatin1String("clear-chat");
}

}  // namespace

// Being a child of the StandIn ties this object's lifetime to it and lets of() find it. The
// address seed is read once here, so later changes to the file do not reach an existing instance.
ModerationEndpoints::ModerationEndpoints(StandIn& standIn)
    : QObject(&standIn), m_standIn(standIn), m_ipSeed(readIpSeed())
{
    // The handler outlives this constructor, so kind and action are captured by value. The room id
    // is the pattern's one capture, hence args.at(0).
    auto add = [this](const QString& kind, const QString& action) {
        m_standIn.routes().add(
            QStringLiteral("/rooms/<arg>/") + kind + QLatin1Char('/') + action,
            [this, kind, action](const QStringList& args, const QHttpServerRequest& req, QHttpServerResponder&& resp) {
                serve(kind, action, args.at(0), req, std::move(resp));
            });
    };
    for (const QString& a : kModActions)
        add(QStringLiteral("mod"), a);
    for (const QString& a : kMicActions)
        add(QStringLiteral("mic"), a);
}

ModerationEndpoints::~ModerationEndpoints() = default;

// Searches the direct children for the instance that the constructor attached. The result is
// dereferenced, so one must have been created for this StandIn before the call.
ModerationEndpoints& ModerationEndpoints::of(StandIn& standIn)
{
    return *standIn.findChild<ModerationEndpoints*>(QString(), Qt::FindDirectChildrenOnly);
}

// The key must be spelled as respond() builds it, kind, slash, action: "mod/kick" and "mic/kick"
// are two separate answers.
void ModerationEndpoints::setRawAnswer(const QString& action, int status, QByteArray body)
{
    m_raw.set(action, status, std::move(body));
}

// The flag is cleared before the release, so a request that comes in from then on is answered at
// once and not put with the held ones.
void ModerationEndpoints::setHeld(bool held)
{
    m_holding = held;
    if (!held)
        m_held.release();
}

// Records the request before anything about it is judged, so refused and held requests and those
// with a fixed answer all show up in requests(). A swallowed request or one with another verb than
// POST returns earlier and leaves neither a record nor a signal.
void ModerationEndpoints::serve(const QString& kind, const QString& action, const QString& roomId,
                                const QHttpServerRequest& req, QHttpServerResponder&& resp)
{
    if (m_standIn.swallow(resp))
        return;
    if (req.method() != QHttpServerRequest::Method::Post) {
        resp.write(QHttpServerResponder::StatusCode::MethodNotAllowed);
        return;
    }
    ModerationRequest r;
    r.kind = kind;
    r.action = action;
    r.roomId = roomId;
    // The target as sent, before decoding: tests look at what went over the wire.
    const QString path = req.url().path(QUrl::FullyEncoded);
    // Cuts out what stands between "/rooms/" and the last "/mod/" or "/mic/". For
    // "/rooms/a%20b/mod/kick" the prefix is 7 long and end is 12, so target becomes the 5
    // characters "a%20b". If the piece is not found, end is -1 and target stays empty.
    const QString prefix = QStringLiteral("/rooms/");
    const qsizetype end = path.lastIndexOf(QLatin1Char('/') + kind + QLatin1Char('/'));
    r.target = end > prefix.size() ? path.mid(prefix.size(), end - prefix.size()) : QString();
    // No user for the bearer becomes an empty userId, which respond() turns into 401.
    r.userId = m_standIn.auth().bearerUser(req).value_or(QString());
    r.hadBody = !req.body().isEmpty();
    r.raw = req.body();
    // Taken from the raw bytes, because the parsed QJsonObject does not keep the order in which
    // the client sent its keys.
    r.bodyKeys = keyOrder(req.body());
    // A body that is not a JSON object becomes an empty one here, and actions that need fields
    // then answer "missing_fields".
    r.body = QJsonDocument::fromJson(req.body()).object();
    m_requests.append(r);
    // Emitted after the append, so a directly connected slot finds this request last in
    // requests(). It also comes before m_holding is read, so such a slot can still have this very
    // request held.
    Q_EMIT requestReceived(kind + QLatin1Char('/') + action);
    if (m_holding) {
        // The lambda has its own copy of r, so clearRequests() does not disturb a waiting request.
        // The responder is moved along with it, and the function must not write to it afterwards.
        m_held.hold(std::move(resp), [this, r](QHttpServerResponder& out) { respond(r, out); });
        return;
    }
    respond(r, resp);
}

void ModerationEndpoints::respond(const ModerationRequest& r, QHttpServerResponder& resp)
{
    // A fixed answer goes before the bearer check, so it is sent even without a user, and the
    // action itself is not carried out.
    if (m_raw.answer(r.kind + QLatin1Char('/') + r.action, resp))
        return;
    Reply reply;
    // The membership is asked for in the room of the path. An empty userId skips the lookup, which
    // keeps "nobody" (401) apart from "not in this room" (403).
    const std::optional<RoomGrant> actor =
        r.userId.isEmpty() ? std::nullopt : RoomAdmin::of(m_standIn).member(r.roomId, r.userId);
    if (r.userId.isEmpty())
        reply = {401, refusal(QStringLiteral("unauthorized"))};
    else if (!actor)
        reply = {403, refusal(QStringLiteral("no_permission"))};  // not a member of this room
    else if (r.kind == QLatin1String("mod"))
        reply = moderate(r, *actor);
    else
        reply = moveSeats(r, *actor);
    resp.write(QJsonDocument(reply.body).toJson(QJsonDocument::Compact), "application/json",
               QHttpServerResponder::StatusCode(reply.status));
}

bool ModerationEndpoints::mayMod(const ModerationRequest& r, const RoomGrant& actor) const
{
    const QString& role = actor.member.role;
    // Stands before the general staff rule because it is narrower: any role but these two is
    // refused here, and no entry in the permissions can make up for it.
    if (r.action == QLatin1String("ban-global"))
        return role == QLatin1String("support") || role == QLatin1String("admin");
    if (RoomAdmin::isStaffRole(role))
        return true;
    if (r.action == QLatin1String("kick"))
        return actor.permissions.contains(QStringLiteral("user.kick"));
    if (r.action == QLatin1String("ban") || r.action == QLatin1String("unban"))
        return actor.permissions.contains(QStringLiteral("user.ban_room"));
    if (r.action == QLatin1String("warn"))
        return actor.permissions.contains(QStringLiteral("user.warn"));
    if (r.action == QLatin1String("view-ip"))
        return actor.permissions.contains(QStringLiteral("user.view_ip"));
    if (r.action == QLatin1String("clear-chat"))
        return actor.permissions.contains(QStringLiteral("chat.clear"));
    // block, unblock: the feature's own right; without a known feature any of them lets the
    // request on to the field checks.
    const std::optional<QString> feature = textField(r.body, "feature");
    // For the feature "chat" the right is "user.block_chat"; holding just "user.block_mic" is
    // refused. An unknown feature falls through, and moderate() later refuses it as
    // "invalid_target".
    if (feature && kFeatures.contains(*feature))
        return actor.permissions.contains(QStringLiteral("user.block_") + *feature);
    return holdsAny(actor, {QStringLiteral("user.block_mic"), QStringLiteral("user.block_chat"),
                            QStringLiteral("user.block_cam")});
}

bool ModerationEndpoints::mayMic(const ModerationRequest& r, const RoomGrant& actor) const
{
    if (RoomAdmin::isStaffRole(actor.member.role))
        return true;
    if (r.action == QLatin1String("give") || r.action == QLatin1String("take"))
        return actor.permissions.contains(QStringLiteral("mic.give"));
    // Adding oneself, whether by leaving out targetUid or by naming oneself, takes any microphone
    // right. Adding someone else takes "mic.give_co" in particular.
    if (r.action == QLatin1String("co/add")) {
        const std::optional<QString> target = textField(r.body, "targetUid");
        if (!target || *target == actor.member.identity)
            return holdsMicKey(actor);
        return actor.permissions.contains(QStringLiteral("mic.give_co"));
    }
    if (r.action == QLatin1String("kick"))
        return holdsAny(actor, {QStringLiteral("mic.kick"), QStringLiteral("mic.kick_all")});
    return actor.permissions.contains(QStringLiteral("mic.renew"));
}

// Starts from the address of the member's entry and lets the seed replace it, first by the
// member's name and then, for country and flag, by address.
QJsonObject ModerationEndpoints::viewIp(const RoomGrant& target) const
{
    const QJsonObject byName = m_ipSeed.value(QLatin1String("byName")).toObject().value(target.member.name).toObject();
    QString ip = target.address;
    // An IPv4 client on a dual-stack socket is reported in the IPv4-mapped IPv6 form. The 7
    // characters of the prefix are cut off so that the lookup in byAddress uses the plain IPv4
    // text.
    if (ip.startsWith(QLatin1String("::ffff:")))
        ip = ip.mid(7);
    // Tests for the key and not for its text, so an empty seeded ip also replaces the real one. It
    // must come before the byAddress lookup, which is meant to use the address that is answered.
    if (byName.contains(QLatin1String("ip")))
        ip = byName.value(QLatin1String("ip")).toString();
    const QJsonObject place = m_ipSeed.value(QLatin1String("byAddress")).toObject().value(ip).toObject();
    // The entry by name wins for country and flag; the one by address is the default handed to
    // toString(). With neither, the text is empty.
    return QJsonObject{{QStringLiteral("ok"), true},
                       {QStringLiteral("ip"), ip},
                       {QStringLiteral("name"), target.member.name},
                       {QStringLiteral("country"), byName.value(QLatin1String("country")).toString(
                                                       place.value(QLatin1String("country")).toString())},
                       {QStringLiteral("flag"), byName.value(QLatin1String("flag")).toString(
                                                    place.value(QLatin1String("flag")).toString())}};
}

// The first check that fails decides the reason, so their order is part of the answer: a caller
// without the right gets "no_permission" even if the fields are missing too. No packet or log line
// is produced for a refused request.
ModerationEndpoints::Reply ModerationEndpoints::moderate(const ModerationRequest& r, const RoomGrant& actor)
{
    RoomAdmin& admin = RoomAdmin::of(m_standIn);
    RoomSessionEndpoints& session = RoomSessionEndpoints::of(m_standIn);
    if (!mayMod(r, actor))
        return {403, refusal(QStringLiteral("no_permission"))};
    const QString byName = actor.member.name;
    // Needs no target and no fields, so it is finished before those checks.
    if (r.action == QLatin1String("clear-chat")) {
        session.sendModeration(r.roomId, QJsonObject{{QStringLiteral("action"), QStringLiteral("clear_chat")},
                                                     {QStringLiteral("byName"), byName}});
        RoomLogs::of(m_standIn).appendAction(r.roomId, actor.member.identity, QStringLiteral("clear_chat"));
        return {200, done()};
    }
    const std::optional<QString> targetUid = textField(r.body, "targetUid");
    const bool needsFeature = r.action == QLatin1String("block") || r.action == QLatin1String("unblock");
    const std::optional<QString> feature = textField(r.body, "feature");
    // For a warning just the type of text is tested, so an empty string is accepted, while
    // targetUid and feature must not be empty.
    if (!targetUid || (needsFeature && !feature) ||
        (r.action == QLatin1String("warn") && !r.body.value(QLatin1String("text")).isString()))
        return {403, refusal(QStringLiteral("missing_fields"))};
    // Stands before the member lookup, so the target need not be a member of the room. unban()
    // reports whether it worked, and false becomes "invalid_target".
    if (r.action == QLatin1String("unban")) {
        if (!admin.unban(r.roomId, *targetUid))
            return {403, refusal(QStringLiteral("invalid_target"))};
        RoomLogs::of(m_standIn).appendAction(r.roomId, actor.member.identity, QStringLiteral("unban"), *targetUid);
        return {200, done()};
    }
    const std::optional<RoomGrant> target = admin.member(r.roomId, *targetUid);
    // A missing feature was refused above, so feature holds a value whenever needsFeature is true.
    if (!target || (needsFeature && !kFeatures.contains(*feature)))
        return {403, refusal(QStringLiteral("invalid_target"))};
    if (*targetUid == actor.member.identity)
        return {403, refusal(QStringLiteral("cannot_act_on_self"))};
    // view-ip and warn obey the rank too, though neither removes anyone. The self check comes
    // first, so acting on oneself is not reported as "hierarchy".
    if (actsOnMember(r.action) && !RoomAdmin::outranks(actor.member.role, target->member.role))
        return {403, refusal(QStringLiteral("hierarchy"))};
    if (r.action == QLatin1String("ban-global") && target->member.role == QLatin1String("guest"))
        return {403, refusal(QStringLiteral("guest_not_bannable"))};

    QJsonObject event{{QStringLiteral("targetUid"), *targetUid},
                      {QStringLiteral("byName"), byName},
                      {QStringLiteral("targetName"), target->member.name}};
    // Leaves before any packet or log line, so the caller's answer is the one result.
    if (r.action == QLatin1String("view-ip"))
        return {200, viewIp(*target)};
    if (r.action == QLatin1String("warn")) {
        event.insert(QStringLiteral("action"), QStringLiteral("warn"));
        event.insert(QStringLiteral("text"), r.body.value(QLatin1String("text")).toString());
        // Names the warned member as the receiver; the other actions use sendModeration(), which
        // takes no list of receivers.
        session.sendModerationTo(r.roomId, event, {*targetUid});
        RoomLogs::of(m_standIn).appendAction(r.roomId, actor.member.identity, QStringLiteral("warn"), *targetUid,
                                             QJsonObject{{QStringLiteral("reason"), event.value(QLatin1String("text"))}});
        return {200, done()};
    }
    if (needsFeature) {
        event.insert(QStringLiteral("action"), r.action);
        event.insert(QStringLiteral("feature"), *feature);
        session.sendModeration(r.roomId, event);
        RoomLogs::of(m_standIn).appendAction(r.roomId, actor.member.identity, r.action, *targetUid,
                                             QJsonObject{{QStringLiteral("feature"), *feature}});
        return {200, done()};
    }
    // A banIp that is absent or not a JSON boolean counts as false.
    const bool withIp = r.body.value(QLatin1String("banIp")).toBool();
    const QJsonObject details{{QStringLiteral("name"), target->member.name},
                              {QStringLiteral("byName"), byName},
                              {QStringLiteral("byRole"), actor.member.role},
                              {QStringLiteral("createdAt"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}};
    // A kick matches neither condition and so leaves no ban behind. The two calls differ in the
    // third argument, true for the global ban.
    if (r.action == QLatin1String("ban"))
        admin.ban(r.roomId, *targetUid, false, withIp, details);
    if (r.action == QLatin1String("ban-global"))
        admin.ban(r.roomId, *targetUid, true, withIp, details);
    // The log keeps "ban_global" apart from "ban", while the packet below says "ban" for both.
    RoomLogs::of(m_standIn).appendAction(r.roomId, actor.member.identity,
                                         r.action == QLatin1String("ban-global") ? QStringLiteral("ban_global")
                                                                                 : r.action,
                                         *targetUid);
    event.insert(QStringLiteral("action"), r.action == QLatin1String("kick") ? QStringLiteral("kick")
                                                                             : QStringLiteral("ban"));
    // A global ban ends the member's stay in every room it is in.
    session.sendModeration(r.roomId, event);
    // The room of the request already has its packet, so it is skipped. If the member is in rooms
    // A and B and is banned from A, A gets the event above and B gets it here.
    if (r.action == QLatin1String("ban-global")) {
        for (const QString& room : m_standIn.signalServer().rooms())
            if (room != r.roomId && m_standIn.signalServer().participants(room).contains(*targetUid))
                session.sendModeration(room, event);
    }
    return {200, done()};
}

// Each branch changes the seats and sets line and lineTarget, from which one shared packet is
// built at the end. A branch that is refused returns before that point, so the room hears nothing
// of it.
ModerationEndpoints::Reply ModerationEndpoints::moveSeats(const ModerationRequest& r, const RoomGrant& actor)
{
    RoomAdmin& admin = RoomAdmin::of(m_standIn);
    RoomSessionEndpoints& session = RoomSessionEndpoints::of(m_standIn);
    if (!mayMic(r, actor))
        return {403, refusal(QStringLiteral("no_permission"))};
    const QString me = actor.member.identity;
    const std::optional<QString> targetUid = textField(r.body, "targetUid");
    // take and renew work without a target, but one that is sent is still checked below: it must
    // be a member and not the caller.
    const bool needsTarget = r.action == QLatin1String("give") || r.action == QLatin1String("kick");
    if ((needsTarget && !targetUid) ||
        (r.action == QLatin1String("renew") && !r.body.value(QLatin1String("openTime")).isBool()))
        return {403, refusal(QStringLiteral("missing_fields"))};
    std::optional<RoomGrant> target;
    if (targetUid) {
        target = admin.member(r.roomId, *targetUid);
        if (!target)
            return {403, refusal(QStringLiteral("invalid_target"))};
        // Membership is not enough for a kick; the target must be seated or queued. As this
        // precedes the self check, kicking oneself gives "invalid_target" when off the microphone
        // and "cannot_act_on_self" when on it.
        if (r.action == QLatin1String("kick") && !session.isSeated(r.roomId, *targetUid) &&
            !session.isQueued(r.roomId, *targetUid))
            return {403, refusal(QStringLiteral("invalid_target"))};
        if (*targetUid == me && r.action != QLatin1String("co/add"))
            return {403, refusal(QStringLiteral("cannot_act_on_self"))};
    }
    auto nameOf = [&admin, &r](const std::optional<QString>& uid) {
        const auto g = uid ? admin.member(r.roomId, *uid) : std::nullopt;
        return g ? g->member.name : QString();
    };
    QString line;
    QString lineTarget;
    QString lineName;
    if (r.action == QLatin1String("give")) {
        session.giveSeat(r.roomId, *targetUid);
        line = QStringLiteral("mic_give");
        lineTarget = *targetUid;
    } else if (r.action == QLatin1String("co/add")) {
        const QString who = targetUid.value_or(me);
        // The one refusal here that is not 403: false is answered as a full row.
        if (!session.addCoSpeaker(r.roomId, who))
            return {409, refusal(QStringLiteral("full"))};
        line = QStringLiteral("mic_give");
        lineTarget = who;
    } else if (r.action == QLatin1String("take")) {
        // Must be read before giveSeat() hands the seat to the caller. If A speaks and B takes
        // over, the event targets A. With no speaker, or when the caller was already the speaker,
        // it has no target.
        const std::optional<QString> before = session.primaryOf(r.roomId);
        session.giveSeat(r.roomId, me);
        line = QStringLiteral("mic_take");
        if (before && *before != me)
            lineTarget = *before;
    } else if (r.action == QLatin1String("kick")) {
        session.dropFromMic(r.roomId, *targetUid);
        line = QStringLiteral("mic_kick");
        lineTarget = *targetUid;
    } else {
        const bool open = r.body.value(QLatin1String("openTime")).toBool();
        // Read before the renewal, so the event names whoever held the turn when the request was
        // handled.
        const std::optional<QString> speaker = session.primaryOf(r.roomId);
        if (!session.renewTurn(r.roomId, open))
            return {403, refusal(QStringLiteral("invalid_target"))};
        line = open ? QStringLiteral("mic_open") : QStringLiteral("mic_renew");
        lineTarget = speaker.value_or(QString());
    }
    lineName = nameOf(lineTarget.isEmpty() ? std::nullopt : std::optional<QString>(lineTarget));
    QJsonObject event{{QStringLiteral("action"), line}, {QStringLiteral("byName"), actor.member.name}};
    // Both keys are left out together when there is no target, so the packet never carries an
    // empty targetUid.
    if (!lineTarget.isEmpty()) {
        event.insert(QStringLiteral("targetUid"), lineTarget);
        event.insert(QStringLiteral("targetName"), lineName);
    }
    session.sendModeration(r.roomId, event);
    return {200, done()};
}

}  // namespace kv::standin
