/*
 * Runs matches over WebSockets. A match is opened by room, and issueToken() signs the claims that
 * accept() later checks before it makes the socket a peer. A welcomed peer's text goes through
 * onText() and handle() to the common intents or to the rules of the match's kind, and broadcast()
 * then sends the events and a fresh state to each welcomed peer of that match. Broadcasting also
 * rearms the match's wake timer, whose timeout feeds the rules' outcome back through conclude(). A
 * peer's match id ties it to its match; clearing it cuts the peer off before its socket has
 * closed.
 */
#include "GameServer.h"

#include "GameRules.h"
#include "WebSocketRoutes.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>

#include <algorithm>

namespace kv::standin {

Q_LOGGING_CATEGORY(lcGameServer, "kv.standin.game")

namespace {

// Holds characters that break when a client puts the token in the URL without encoding it. Sent
// raw, "&" ends the value early and "+" turns into a space, so accept() no longer recognises the
// prefix and the token fails.
const QString kAwkwardPrefix = QStringLiteral("a+b/c=d&e f.");

QByteArray randomSecret()
{
    // Eight 32-bit words make a 32-byte key, drawn anew for each server, so a token signed by
    // another instance doesn't verify here.
    QList<quint32> words(8);
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    return QByteArray(reinterpret_cast<const char*>(words.constData()), words.size() * qsizetype(sizeof(quint32)));
}

// The "token" of a query as a web server's form decoding reads it: "+" is a space.
QString formValue(const QString& encodedQuery, const QString& key)
{
    for (const QString& pair : encodedQuery.split(QLatin1Char('&'))) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        const QString name = eq < 0 ? pair : pair.left(eq);
        if (name != key)
            continue;
        QString raw = eq < 0 ? QString() : pair.mid(eq + 1);
        // Plus signs are replaced before percent-decoding, so that an encoded one survives: "a+b"
        // reads as "a b", but "a%2Bb" as "a+b".
        raw.replace(QLatin1Char('+'), QLatin1Char(' '));
        return QUrl::fromPercentEncoding(raw.toLatin1());
    }
    return {};
}

QByteArray encode(const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }

QJsonObject rejected(const QString& reason)
{
    return QJsonObject{{QStringLiteral("type"), QStringLiteral("rejected")}, {QStringLiteral("reason"), reason}};
}

}  // namespace

GameServer::GameServer(WebSocketRoutes& routes, std::function<bool()> hostSilent, QObject* parent)
    : QObject(parent), m_jwt(randomSecret()), m_hostSilent(std::move(hostSilent))
{
    const auto take = [this](std::unique_ptr<QWebSocket> socket) { accept(socket.release()); };
    routes.add(QStringLiteral("/game/"), take);
    routes.add(QStringLiteral("/game"), take);
}

GameServer::~GameServer()
{
    for (auto& p : m_peers) {
        // Disconnected first, because abort() can emit disconnected, and onClosed() would then
        // erase from the list this loop is walking.
        QObject::disconnect(p->socket, nullptr, this, nullptr);
        p->socket->abort();
        delete p->socket;
    }
}

QString GameServer::openMatch(const QString& room, const QString& kind, const QString& hostUid)
{
    auto m = std::make_unique<GameMatch>();
    // The counter keeps the ids of one server apart; the random part adds six digits, as in
    // "m7-482913".
    m->matchId = QStringLiteral("m%1-%2").arg(m_nextMatch++).arg(QRandomGenerator::global()->bounded(100000, 999999));
    m->room = room;
    m->kind = kind;
    m->hostUid = hostUid;
    m->rules = m_lobbyOnly ? GameRules::lobbyOnly(kind) : GameRules::forKind(kind);
    const QString id = m->matchId;
    // The callback keeps the id and looks the match up each time instead of holding a pointer. The
    // match joins the list only after attach(), so events published during attach() reach nobody.
    m->rules->attach(*m, [this, id](const QList<QJsonObject>& events) {
        if (GameMatch* live = match(id))
            broadcast(*live, events);
    });
    m_matches.push_back(std::move(m));
    return id;
}

const GameMatch* GameServer::activeMatch(const QString& room) const
{
    // Returns the first match of the room that hasn't ended. Keeping a room to one such match is
    // up to the caller of openMatch().
    for (const auto& m : m_matches) {
        if (m->room == room && m->status != QLatin1String("ended"))
            return m.get();
    }
    return nullptr;
}

GameMatch* GameServer::match(const QString& matchId)
{
    for (const auto& m : m_matches) {
        if (m->matchId == matchId)
            return m.get();
    }
    return nullptr;
}

bool GameServer::endMatch(const QString& room)
{
    GameMatch* m = const_cast<GameMatch*>(activeMatch(room));
    if (!m)
        return false;
    // Set before the broadcast, so the last state is built from an ended match and scheduleWake()
    // drops its timer.
    m->status = QStringLiteral("ended");
    broadcast(*m, {QJsonObject{{QStringLiteral("type"), QStringLiteral("ended")}}});
    for (auto& p : m_peers) {
        if (p->matchId == m->matchId)
            p->socket->close();
    }
    return true;
}

QString GameServer::issueToken(const QString& uid, const QString& name, const QString& room, const QString& matchId,
                               const QString& kind, std::chrono::seconds lifetime) const
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const QJsonObject claims{{QStringLiteral("uid"), uid},       {QStringLiteral("name"), name},
                             {QStringLiteral("room"), room},     {QStringLiteral("matchId"), matchId},
                             {QStringLiteral("kind"), kind},     {QStringLiteral("exp"), double(now + lifetime.count())}};
    const QString token = QString::fromLatin1(m_jwt.sign(claims));
    // The prefix stands outside the signed part, so accept() has to strip it before verifying.
    return m_awkward ? kAwkwardPrefix + token : token;
}

void GameServer::refuse(QWebSocket* socket, const char* why, bool cut)
{
    ++m_refused;
    qCInfo(lcGameServer).noquote() << "[game] connection refused:" << why;
    // After the handshake code that handed it over is done with it: closed unanswered, or cut
    // as a network would.
    socket->setParent(this);
    QMetaObject::invokeMethod(
        socket,
        [socket, cut] {
            if (cut)
                socket->abort();
            else
                socket->close(QWebSocketProtocol::CloseCodePolicyViolated);
            socket->deleteLater();
        },
        Qt::QueuedConnection);
    // Emitted while the socket is still open, since the close above is only queued.
    Q_EMIT connectionRefused();
}

void GameServer::accept(QWebSocket* socket)
{
    if (m_away)
        return refuse(socket, "away", true);
    // The socket is kept open but never becomes a peer: no message is read from it and no welcome
    // is sent.
    if (m_hostSilent && m_hostSilent()) {
        socket->setParent(this);
        return;
    }
    // Taken fully encoded, because formValue() does the decoding itself and must still see which
    // plus signs were escaped.
    QString token = formValue(socket->requestUrl().query(QUrl::FullyEncoded), QStringLiteral("token"));
    const QString presented = token;
    if (token.startsWith(kAwkwardPrefix))
        token = token.mid(kAwkwardPrefix.size());
    if (token.size() > 8 * 1024)
        return refuse(socket, "token too long");
    QString why;
    const auto claims = m_jwt.verify(token.toLatin1(), &why);
    if (!claims)
        return refuse(socket, "bad token");
    // A token is still good during the second it expires in. A missing "exp" reads as 0 and counts
    // as expired.
    if (claims->value(QLatin1String("exp")).toDouble() < double(QDateTime::currentSecsSinceEpoch()))
        return refuse(socket, "expired token");
    const QString uid = claims->value(QLatin1String("uid")).toString();
    GameMatch* m = match(claims->value(QLatin1String("matchId")).toString());
    // A valid signature is not enough: the match must still be running and agree with the token's
    // room and kind.
    if (uid.isEmpty() || !m || m->status == QLatin1String("ended") ||
        m->room != claims->value(QLatin1String("room")).toString() ||
        m->kind != claims->value(QLatin1String("kind")).toString())
        return refuse(socket, "no such match");
    if (m->banned.contains(uid))
        return refuse(socket, "banned");

    socket->setMaxAllowedIncomingMessageSize(quint64(kMaxFrameBytes));
    socket->setMaxAllowedIncomingFrameSize(quint64(kMaxFrameBytes));
    // The same member again: the new socket takes the old one's place.
    if (Peer* old = peerOfUid(uid)) {
        QWebSocket* gone = old->socket;
        // Without this, closing the old socket could run onClosed(), which erases the same peer
        // that is erased below. The lookup goes by uid alone, so a member has one socket on the
        // whole server, even across matches.
        QObject::disconnect(gone, nullptr, this, nullptr);
        gone->close();
        gone->deleteLater();
        m_peers.erase(std::find_if(m_peers.begin(), m_peers.end(), [old](const auto& p) { return p.get() == old; }));
    }
    auto peer = std::make_unique<Peer>();
    peer->socket = socket;
    peer->uid = uid;
    peer->matchId = m->matchId;
    socket->setParent(this);
    connect(socket, &QWebSocket::textMessageReceived, this, [this, socket](const QString& t) { onText(socket, t); });
    connect(socket, &QWebSocket::binaryMessageReceived, this, [this, socket](const QByteArray&) {
        if (Peer* p = peerOf(socket))
            sendTo(*p, rejected(QStringLiteral("bad_frame")));
    });
    connect(socket, &QWebSocket::disconnected, this, [this, socket] { onClosed(socket); });
    // A returning player keeps their place in the order, and a spectator comes back as a
    // spectator.
    if (!m->isMember(uid))
        m->players.append(uid);
    m->names.insert(uid, claims->value(QLatin1String("name")).toString());
    // The newcomer is not in the peer list yet, so anything the rules publish from here goes only
    // to the others.
    m->rules->memberJoined(*m, uid);
    m_acceptedTokens.append(presented);
    Peer& p = *peer;
    m_peers.push_back(std::move(peer));
    Q_EMIT memberConnected(uid);
    if (!m_holdWelcome)
        welcome(p);
}

void GameServer::welcome(Peer& peer)
{
    GameMatch* m = match(peer.matchId);
    if (!m)
        return;
    // Must be set before the broadcast, which skips peers not yet welcomed. The newcomer gets
    // "welcome", then the arrival events, then the state.
    peer.welcomed = true;
    sendTo(peer, QJsonObject{{QStringLiteral("type"), QStringLiteral("welcome")}, {QStringLiteral("uid"), peer.uid}});
    // Everyone sees the newcomer.
    broadcast(*m, m->rules->memberArrived(*m, peer.uid));
}

void GameServer::setHoldWelcome(bool hold)
{
    m_holdWelcome = hold;
    if (hold)
        return;
    // Welcomes the waiting peers in the order they connected. With two waiting in one match, the
    // first gets a state for itself and another when the second is welcomed.
    for (auto& p : m_peers) {
        if (!p->welcomed)
            welcome(*p);
    }
}

void GameServer::onText(QWebSocket* socket, const QString& text)
{
    Peer* peer = peerOf(socket);
    // Text sent before the welcome is dropped without an answer and isn't recorded.
    if (!peer || !peer->welcomed)
        return;
    GameMatch* m = match(peer->matchId);
    // A removed member whose socket is still closing has an empty match id, finds no match here
    // and is ignored.
    if (!m)
        return;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject() ||
        !doc.object().value(QLatin1String("type")).isString()) {
        qCInfo(lcGameServer).noquote() << "[game] bad intent from" << peer->uid;
        sendTo(*peer, rejected(QStringLiteral("bad_intent")));
        return;
    }
    const QJsonObject intent = doc.object();
    // Recorded before any rule runs, so refused intents are in the list too.
    m_intents[peer->uid].append(intent);
    Q_EMIT intentReceived(peer->uid, intent);
    handle(*peer, *m, intent);
}

void GameServer::handle(Peer& peer, GameMatch& m, const QJsonObject& intent)
{
    const QString uid = peer.uid;
    const QString type = intent.value(QLatin1String("type")).toString();
    // A kind may rule common intents itself, also after its match ended.
    if (m.rules->ownsIntent(type)) {
        const GameOutcome out = m.rules->apply(m, uid, intent);
        if (!out.rejected.isEmpty()) {
            sendTo(peer, rejected(out.rejected));
            return;
        }
        conclude(m, out);
        return;
    }
    // An ended match takes only a new start, which its kind may allow.
    if (m.status == QLatin1String("ended") && type != QLatin1String("start")) {
        sendTo(peer, rejected(QStringLiteral("ended")));
        return;
    }
    QList<QJsonObject> events;
    QStringList removed;
    const QString reason = common(m, uid, intent, events, removed);
    // common() has three kinds of result: empty when it did the intent itself, "pass" to hand it
    // to the rules, and otherwise the reason for the refusal.
    if (reason == QLatin1String("pass")) {
        const GameOutcome out = m.rules->apply(m, uid, intent);
        if (!out.rejected.isEmpty()) {
            sendTo(peer, rejected(out.rejected));
            return;
        }
        conclude(m, out);
        return;
    }
    if (!reason.isEmpty()) {
        sendTo(peer, rejected(reason));
        return;
    }
    broadcast(m, events);
}

void GameServer::scheduleWake(GameMatch& m)
{
    if (m.status == QLatin1String("ended")) {
        // A closed match never wakes again: its timer goes with it.
        if (QTimer* done = m_wakeTimers.take(m.matchId)) {
            done->stop();
            done->deleteLater();
        }
        return;
    }
    const std::optional<qint64> at = m.rules->nextWakeAt(m);
    // A reference into the map, so the timer created below is stored there. A match with no wake
    // due gets a null entry, which the checks allow for.
    QTimer*& timer = m_wakeTimers[m.matchId];
    if (!at) {
        if (timer)
            timer->stop();
        return;
    }
    if (!timer) {
        timer = new QTimer(this);
        timer->setSingleShot(true);
        const QString id = m.matchId;
        connect(timer, &QTimer::timeout, this, [this, id] {
            GameMatch* due = match(id);
            // Checked again at the timeout, because conclude() can end a match after the broadcast
            // has already armed its timer.
            if (!due || due->status == QLatin1String("ended"))
                return;
            const GameOutcome out = due->rules->wake(*due, QDateTime::currentMSecsSinceEpoch());
            // The broadcast inside conclude() calls scheduleWake() again, even when wake() had no
            // events, and so sets up the next wake.
            conclude(*due, out);
        });
    }
    // A time already past fires at once. The upper bound of a day, 86,400,000 ms, keeps the value
    // within an int; for a later time, wake() is called after that day with the time it is then.
    timer->start(int(std::clamp<qint64>(*at - QDateTime::currentMSecsSinceEpoch(), 0, 24 * 3600 * 1000)));
}

GameMatch* GameServer::matchById(const QString& matchId)
{
    return match(matchId);
}

void GameServer::conclude(GameMatch& m, const GameOutcome& out)
{
    // Sent before anyone is removed, so the members who are leaving still see the events that led
    // to it.
    broadcast(m, out.events);
    for (const auto& [gone, farewell] : out.farewells)
        removeMember(m, gone, farewell);
    for (const QString& uid : out.banned) {
        // Noted before the removal, so a token that is still valid can't bring the member back:
        // accept() refuses them.
        m.banned.insert(uid);
        removeMember(m, uid, QJsonObject{{QStringLiteral("type"), QStringLiteral("banned")}});
    }
    if (!out.closeMatch)
        return;
    m.status = QStringLiteral("ended");
    // A close may end the peer at once, so the list is taken first.
    QList<QPointer<QWebSocket>> closing;
    for (auto& p : m_peers) {
        if (p->matchId == m.matchId) {
            p->matchId.clear();
            closing.append(p->socket);
        }
    }
    for (const auto& socket : closing) {
        if (socket)
            socket->close();
    }
}

QString GameServer::common(GameMatch& m, const QString& uid, const QJsonObject& intent, QList<QJsonObject>& events,
                           QStringList& removed)
{
    const QString type = intent.value(QLatin1String("type")).toString();
    auto event = [&events, &uid](const char* t) {
        events.append(QJsonObject{{QStringLiteral("type"), QLatin1String(t)}, {QStringLiteral("uid"), uid}});
    };
    if (type == QLatin1String("leave")) {
        // No farewell is passed, and the removal clears the peer's match id, so "left" goes to the
        // remaining members only.
        removeMember(m, uid, {});
        removed.append(uid);
        event("left");
        return {};
    }
    if (type == QLatin1String("watch")) {
        if (m.spectators.contains(uid))
            return QStringLiteral("already_watching");
        // The rules give up the seat while the member is still in the player list. A host who
        // starts watching stays the host.
        m.rules->memberGone(m, uid);
        m.players.removeAll(uid);
        m.spectators.append(uid);
        event("watching");
        return {};
    }
    const bool hostOnly = type == QLatin1String("pause") || type == QLatin1String("resume") ||
                          type == QLatin1String("end") || type == QLatin1String("kick") || type == QLatin1String("ban");
    if (!hostOnly)
        return QStringLiteral("pass");
    if (uid != m.hostUid)
        return QStringLiteral("not_host");
    if (type == QLatin1String("pause") || type == QLatin1String("resume")) {
        const bool pause = type == QLatin1String("pause");
        // Only a change of state in a running match is allowed: a second "pause" in a row, or
        // either one in the lobby, gets "not_allowed".
        if (m.status != QLatin1String("playing") || m.paused == pause)
            return QStringLiteral("not_allowed");
        m.paused = pause;
        m.rules->pausedChanged(m, pause);
        event(pause ? "paused" : "resumed");
        return {};
    }
    if (type == QLatin1String("end")) {
        // The kind's closing events are collected while the match still has its old status, and go
        // out before "ended".
        events.append(m.rules->endedByHost(m));
        m.status = QStringLiteral("ended");
        event("ended");
        return {};
    }
    const QJsonValue target = intent.value(QLatin1String("target"));
    // Hosts can't kick or ban themselves, and a target has to be in this match as a player or
    // spectator.
    if (!target.isString() || target.toString() == uid || !m.isMember(target.toString()))
        return QStringLiteral("bad_target");
    const bool ban = type == QLatin1String("ban");
    if (ban)
        m.banned.insert(target.toString());
    removeMember(m, target.toString(),
                 QJsonObject{{QStringLiteral("type"), ban ? QStringLiteral("banned") : QStringLiteral("kicked")}});
    removed.append(target.toString());
    // The target has already had "kicked" or "banned" as a farewell and is out of the broadcast;
    // this event tells the rest.
    events.append(QJsonObject{{QStringLiteral("type"), ban ? QStringLiteral("memberBanned") : QStringLiteral("memberKicked")},
                              {QStringLiteral("uid"), target.toString()}});
    return {};
}

// Takes a member out of the match and then closes their socket, if it belongs to this match. The
// rules hear of it first, while the member is still listed. A leaving host is followed by the
// first remaining player: with players a, b, c and host a, b takes over. When no player is left,
// the host stays as it was.
void GameServer::removeMember(GameMatch& m, const QString& uid, const QJsonObject& farewell)
{
    m.rules->memberGone(m, uid);
    m.players.removeAll(uid);
    m.spectators.removeAll(uid);
    if (m.hostUid == uid && !m.players.isEmpty())
        m.hostUid = m.players.first();
    Peer* p = peerOfUid(uid);
    if (!p || p->matchId != m.matchId)
        return;
    if (!farewell.isEmpty())
        sendTo(*p, farewell);
    QWebSocket* socket = p->socket;
    // Cleared before closing, so later broadcasts pass the peer by. The peer itself goes in
    // onClosed().
    p->matchId.clear();
    socket->close();
}

void GameServer::broadcast(GameMatch& m, const QList<QJsonObject>& events)
{
    // Each published change may move the next wake, so it is worked out anew here. Even an
    // immediate wake runs from the event loop, after this broadcast has finished.
    scheduleWake(m);
    for (auto& p : m_peers) {
        if (p->matchId != m.matchId || !p->welcomed)
            continue;
        for (const QJsonObject& e : events)
            sendTo(*p, e);
        // Sent even when there are no events, and built separately for each viewer.
        sendState(*p, m);
    }
}

void GameServer::sendState(Peer& peer, const GameMatch& m)
{
    sendTo(peer, QJsonObject{{QStringLiteral("type"), QStringLiteral("state")},
                             {QStringLiteral("state"), m.rules->stateFor(m, peer.uid)}});
}

void GameServer::sendTo(Peer& peer, const QJsonObject& message)
{
    peer.socket->sendTextMessage(QString::fromUtf8(encode(message)));
}

void GameServer::onClosed(QWebSocket* socket)
{
    const auto it =
        std::find_if(m_peers.begin(), m_peers.end(), [socket](const auto& p) { return p->socket == socket; });
    if (it == m_peers.end())
        return;
    // A dropped socket keeps the member in the match: they may come back with the same token.
    m_peers.erase(it);
    socket->deleteLater();
}

GameServer::Peer* GameServer::peerOf(const QWebSocket* socket)
{
    for (auto& p : m_peers) {
        if (p->socket == socket)
            return p.get();
    }
    return nullptr;
}

// At most one peer can match, since accept() replaces the older socket of the same uid.
GameServer::Peer* GameServer::peerOfUid(const QString& uid)
{
    for (auto& p : m_peers) {
        if (p->uid == uid)
            return p.get();
    }
    return nullptr;
}

// Counts peers not yet welcomed and removed ones still closing, but not the sockets left silent in
// accept().
int GameServer::connectionCount() const { return int(m_peers.size()); }

// Cuts the connection without a closing handshake. The member stays in the match and can come back
// with a token that is still valid.
bool GameServer::dropMember(const QString& uid)
{
    Peer* p = peerOfUid(uid);
    if (!p)
        return false;
    p->socket->abort();
    return true;
}

void GameServer::setAway(bool away)
{
    m_away = away;
    if (!away)
        return;
    // Copied first, because abort() can run onClosed(), which erases from the peer list. The away
    // flag is already set by then, so a client that reconnects at once is refused.
    std::vector<QWebSocket*> sockets;
    for (auto& p : m_peers)
        sockets.push_back(p->socket);
    for (QWebSocket* s : sockets)
        s->abort();
}

// Sends the text as it is, with no JSON check and no regard to whether the peer has been welcomed.
bool GameServer::sendRawText(const QString& uid, const QString& text)
{
    Peer* p = peerOfUid(uid);
    if (!p)
        return false;
    p->socket->sendTextMessage(text);
    return true;
}

bool GameServer::sendRawBinary(const QString& uid, const QByteArray& bytes)
{
    Peer* p = peerOfUid(uid);
    if (!p)
        return false;
    p->socket->sendBinaryMessage(bytes);
    return true;
}

}  // namespace kv::standin
