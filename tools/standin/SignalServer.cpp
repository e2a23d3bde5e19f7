/*
 * Runs the rooms' signalling over WebSockets at "/rtc". accept() lists each connection as a peer,
 * join() checks its token and makes it a member, onText() hands its frames to the relay methods,
 * and onClosed() takes it out and tells the room. Relayed frames are checked, rebuilt with the
 * identity from the token and sent through sendToRoom(). Everything works on m_peers, where a peer
 * may be listed without being joined: only a joined one is visible to others, may send frames or
 * is reported as leaving.
 */
#include "SignalServer.h"

#include "JanusRooms.h"
#include "SfuTokens.h"
#include "WebSocketRoutes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QUrlQuery>
#include <QWebSocket>

#include <cmath>

Q_LOGGING_CATEGORY(lcSignal, "kv.standin.signal")

namespace kv::standin {

namespace {

// The same limits the client keeps.
constexpr qsizetype kMaxPacketBytes = 64 * 1024;
// This bounds the size a stream header may announce, counted in decoded bytes: 4194304 passes,
// 4194305 does not.
constexpr qint64 kMaxStreamBytes = 4 * 1024 * 1024;
// Frames carry base64 inside JSON, so they must be allowed to be larger than their payload: a full
// 65536-byte packet takes 87384 characters before the other keys.
constexpr qsizetype kMaxFrameBytes = 256 * 1024;
// Counted per sender, not per room.
constexpr int kMaxOpenStreams = 8;
constexpr qsizetype kMaxStreamId = 128;
constexpr qsizetype kMaxAttributes = 64;
// A lossy packet is not queued for a member whose socket has this much unsent.
constexpr qint64 kLossyBacklog = 1024 * 1024;
// Codes 4000 to 4999 are left to applications by the WebSocket protocol.
constexpr auto kCloseRefused = QWebSocketProtocol::CloseCode(4001);
// A member publishes a microphone and a camera; a few more notices are tolerated.
constexpr qsizetype kMaxTracks = 4;
constexpr qsizetype kMaxTrackText = 64;

QByteArray encode(const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }

// The abort option makes a character outside the alphabet an error; without it Qt would skip it
// and return altered bytes. An empty text is valid and gives empty bytes, which is different from
// none.
std::optional<QByteArray> decodeBase64(const QJsonValue& v)
{
    if (!v.isString())
        return std::nullopt;
    auto r = QByteArray::fromBase64Encoding(v.toString().toLatin1(), QByteArray::Base64Encoding |
                                                                         QByteArray::AbortOnBase64DecodingErrors);
    if (r.decodingStatus != QByteArray::Base64DecodingStatus::Ok)
        return std::nullopt;
    return std::move(r.decoded);
}

// The destination identities of a client frame; none when the value is not a list of texts.
std::optional<QStringList> destinationsOf(const QJsonObject& frame)
{
    const QJsonValue v = frame.value(QStringLiteral("destinations"));
    // No list, a null and an empty list all come out as an empty list, which sendToRoom() takes as
    // the whole room. A single entry that is not a text spoils the whole list, so a bad frame
    // never reaches a wider or narrower audience than it named.
    if (v.isUndefined() || v.isNull())
        return QStringList{};
    if (!v.isArray())
        return std::nullopt;
    QStringList out;
    for (const QJsonValue& each : v.toArray()) {
        if (!each.isString())
            return std::nullopt;
        out.append(each.toString());
    }
    return out;
}

// A missing key and a value of another type both give an empty text, so callers that need the key
// test for emptiness.
QString text(const QJsonObject& o, const char* key) { return o.value(QLatin1String(key)).toString(); }

}  // namespace

SignalServer::SignalServer(WebSocketRoutes& routes, const SfuTokens& tokens, std::function<bool()> hostSilent,
                           QObject* parent)
    : QObject(parent), m_tokens(tokens), m_hostSilent(std::move(hostSilent))
{
    routes.add(QStringLiteral("/rtc"), [this](std::unique_ptr<QWebSocket> socket) { accept(std::move(socket)); });
}

// Destroying an open socket can still emit disconnected, and onClosed() would then erase from
// m_peers while that list is being torn down. Cutting the connections first prevents it.
SignalServer::~SignalServer()
{
    for (auto& peer : m_peers)
        QObject::disconnect(peer->socket.get(), nullptr, this, nullptr);
}

// Finds a connection whether or not it has joined; this is how a late callback learns that its
// socket is gone.
SignalServer::Peer* SignalServer::peerOf(const QWebSocket* socket) const
{
    for (const auto& p : m_peers) {
        if (p->socket.get() == socket)
            return p.get();
    }
    return nullptr;
}

// Skips peers that are not joined. join() relies on this to find the old connection of an identity
// and not the new one it is working on.
SignalServer::Peer* SignalServer::member(const QString& room, const QString& identity) const
{
    for (const auto& p : m_peers) {
        if (p->joined && p->room == room && p->identity == identity)
            return p.get();
    }
    return nullptr;
}

QStringList SignalServer::rooms() const
{
    QStringList out;
    for (const auto& p : m_peers)
        if (p->joined && !out.contains(p->room))
            out.append(p->room);
    return out;
}

QStringList SignalServer::participants(const QString& room) const
{
    QStringList out;
    for (const auto& p : m_peers) {
        if (p->joined && p->room == room)
            out.append(p->identity);
    }
    return out;
}

// The one description of a member for join frames and update packets. "tracks" is left out when
// nothing is published.
QJsonObject SignalServer::participantJson(const Peer& peer) const
{
    QJsonObject out{{QStringLiteral("identity"), peer.identity},
                    {QStringLiteral("name"), peer.name},
                    {QStringLiteral("metadata"), peer.metadata}};
    if (!peer.tracks.isEmpty())
        out.insert(QStringLiteral("tracks"), peer.tracks);
    return out;
}

void SignalServer::send(Peer& peer, const QByteArray& frame)
{
    peer.socket->sendTextMessage(QString::fromUtf8(frame));
}

// An empty "except" leaves nobody out, since verify() lets no empty identity in. Empty
// "destinations" means everyone else in the room; otherwise both filters apply, so a sender that
// lists itself still gets nothing back.
void SignalServer::sendToRoom(const QString& room, const QByteArray& frame, const QString& except,
                              const QStringList& destinations, bool lossy)
{
    const QString text = QString::fromUtf8(frame);
    for (const auto& p : m_peers) {
        if (!p->joined || p->room != room || p->identity == except)
            continue;
        if (!destinations.isEmpty() && !destinations.contains(p->identity))
            continue;
        // Only lossy packets are skipped for a slow member; a reliable one is queued however much
        // is unsent.
        if (lossy && p->socket->bytesToWrite() > kLossyBacklog)
            continue;
        p->socket->sendTextMessage(text);
    }
}

void SignalServer::accept(std::unique_ptr<QWebSocket> socket)
{
    if (m_away) {
        // Dropped after the handshake code that handed it over is done with it.
        QWebSocket* refused = socket.release();
        QMetaObject::invokeMethod(refused, &QWebSocket::abort, Qt::QueuedConnection);
        // release() gave up ownership, so this is what frees the socket. The abort was posted
        // first and therefore runs before the deletion.
        refused->deleteLater();
        return;
    }
    socket->setMaxAllowedIncomingMessageSize(quint64(kMaxFrameBytes));
    // Both limits are set because one message may be split over several frames.
    socket->setMaxAllowedIncomingFrameSize(quint64(kMaxFrameBytes));
    QWebSocket* raw = socket.get();
    QObject::connect(raw, &QWebSocket::textMessageReceived, this,
                     [this, raw](const QString& message) { onText(raw, message); });
    QObject::connect(raw, &QWebSocket::disconnected, this, [this, raw] { onClosed(raw); });
    auto peer = std::make_unique<Peer>();
    peer->socket = std::move(socket);
    // The peer lives on the heap, so this reference stays good after the move into m_peers and
    // when that vector grows.
    Peer& p = *peer;
    m_peers.push_back(std::move(peer));
    // A silent server keeps the connection open and listed but never answers it. As the peer does
    // not join, its frames are ignored by onText().
    if (m_silent || (m_hostSilent && m_hostSilent()))
        return;
    const QUrlQuery query(raw->requestUrl());
    // Full decoding turns percent escapes in the token back into the signed text. Only
    // "reconnect=1" counts as a reconnect.
    join(p, query.queryItemValue(QStringLiteral("access_token"), QUrl::FullyDecoded),
         query.queryItemValue(QStringLiteral("reconnect")) == QLatin1String("1"));
}

// Can run twice for one socket: the first pass may stop to have the media room made, and its
// callback starts the second with the same token, which is verified again. The peer's fields are
// filled only once nothing is left to wait for.
void SignalServer::join(Peer& peer, const QString& token, bool rejoin)
{
    QString why;
    const auto grant = m_tokens.verify(token, &why);
    if (!grant) {
        qCWarning(lcSignal).noquote() << "[signal] join refused:" << why;
        send(peer, encode(QJsonObject{{QStringLiteral("type"), QStringLiteral("leave")},
                                      {QStringLiteral("reason"), QStringLiteral("join_failure")},
                                      {QStringLiteral("message"), QStringLiteral("invalid token")}}));
        // After the handshake has finished with the socket.
        QWebSocket* socket = peer.socket.get();
        // The socket is the call's context object, so the queued close is dropped if the socket is
        // deleted before it runs.
        QMetaObject::invokeMethod(
            socket, [socket] { socket->close(kCloseRefused, QStringLiteral("invalid token")); }, Qt::QueuedConnection);
        return;
    }
    // mediaAsked limits the wait to one. If the media server failed, the room is still missing on
    // the second pass, and the member then joins without media instead of asking again.
    if (m_media && !peer.mediaAsked && !m_media->room(grant->room)) {
        // The media room first; the member may be gone when it is there.
        peer.mediaAsked = true;
        // The callback keeps the socket pointer only as a key for peerOf(); a kept Peer pointer
        // could dangle if the connection closed during the wait.
        QWebSocket* socket = peer.socket.get();
        m_media->ensureRoom(grant->room, [this, socket, token, rejoin](bool ok) {
            Peer* p = peerOf(socket);
            if (!p || p->joined)
                return;
            if (!ok)
                qCWarning(lcSignal).noquote() << "[signal] room joined without media: the media server failed";
            join(*p, token, rejoin);
        });
        return;
    }
    peer.room = grant->room;
    peer.identity = grant->identity;
    peer.name = grant->name;
    // Metadata set through updateMetadata() wins over the token's. A member whose role was changed
    // after its token was issued keeps the new role when it reconnects with the old token.
    peer.metadata = m_metadata.value(grant->room).value(
        grant->identity, QString::fromUtf8(QJsonDocument(grant->metadata).toJson(QJsonDocument::Compact)));

    bool replaced = false;
    bool changed = false;
    if (Peer* old = member(peer.room, peer.identity)) {
        // The same member again: the new socket takes its place and the others see no
        // leave and join, only what changed.
        replaced = true;
        changed = old->name != peer.name || old->metadata != peer.metadata;
        // Clearing this first takes the old connection out of the room: it gets none of the
        // packets below, and when its socket closes onClosed() returns before announcing a
        // departure. Otherwise the room would hear that a member left who is still there.
        old->joined = false;
        // The old connection's media is gone with it.
        for (const QJsonValue& t : std::as_const(old->tracks))
            sendToRoom(peer.room,
                       encode(QJsonObject{{QStringLiteral("type"), QStringLiteral("track_unpublished")},
                                          {QStringLiteral("identity"), old->identity},
                                          {QStringLiteral("sid"), t.toObject().value(QStringLiteral("sid"))}}),
                       old->identity, {});
        old->tracks = {};
        if (m_media)
            m_media->kick(old->room, old->feed);
        // Only a connection displaced by a second login is told why it ends; for a reconnect the
        // old socket is simply closed.
        if (!rejoin)
            send(*old, encode(QJsonObject{{QStringLiteral("type"), QStringLiteral("leave")},
                                          {QStringLiteral("reason"), QStringLiteral("duplicate_identity")}}));
        old->socket->close();
    }

    // The list is built before this peer is marked joined, so a member does not find itself among
    // the others.
    QJsonArray others;
    for (const auto& p : m_peers) {
        if (p->joined && p->room == peer.room)
            others.append(participantJson(*p));
    }
    peer.joined = true;
    QJsonObject joinFrame{{QStringLiteral("type"), QStringLiteral("join")},
                          {QStringLiteral("room"), peer.room},
                          {QStringLiteral("participant"), participantJson(peer)},
                          {QStringLiteral("participants"), others}};
    // Without a media room the join frame has no "media" key and the peer gets no feed, and
    // onTrackNotice() then refuses its track notices.
    if (const auto media = m_media ? m_media->room(peer.room) : std::nullopt) {
        // A new feed per join: the old session's feed may still be on the media server.
        peer.feed = JanusRooms::newFeedId();
        joinFrame.insert(QStringLiteral("media"),
                         QJsonObject{{QStringLiteral("url"), m_media->url().toString()},
                                     {QStringLiteral("room"), media->id},
                                     {QStringLiteral("pin"), media->pin},
                                     {QStringLiteral("feed"), peer.feed}});
    }
    send(peer, encode(joinFrame));
    qCInfo(lcSignal).noquote() << "[signal]" << peer.identity << (rejoin ? "rejoined" : "joined") << peer.room;
    // A new member is announced as joined, a replaced one with another name or metadata as
    // updated, and a replaced one with neither changed not at all.
    if (!replaced || changed) {
        const auto type = replaced ? QStringLiteral("participant_updated") : QStringLiteral("participant_joined");
        sendToRoom(peer.room,
                   encode(QJsonObject{{QStringLiteral("type"), type},
                                      {QStringLiteral("participant"), participantJson(peer)}}),
                   peer.identity, {});
    }
    // Sent only for a new member, to pair with participantLeft: a replaced connection emits
    // neither, so listeners see one unbroken stay.
    if (!replaced)
        Q_EMIT participantJoined(peer.room, peer.identity);
}

void SignalServer::onClosed(QWebSocket* socket)
{
    for (auto it = m_peers.begin(); it != m_peers.end(); ++it) {
        if ((*it)->socket.get() != socket)
            continue;
        // The peer leaves the list before anything is sent, so the room's members and the count
        // further down no longer include it. Erasing spoils the loop's iterator, which is why each
        // path from here returns.
        std::unique_ptr<Peer> peer = std::move(*it);
        m_peers.erase(it);
        QObject::disconnect(socket, nullptr, this, nullptr);
        // This runs inside the socket's own disconnected signal, so the socket must not be deleted
        // on the spot; deleteLater() waits for the event loop.
        peer->socket.release()->deleteLater();
        // Covers connections that were refused, still waiting or silent, and those replaced by a
        // newer one: the room has nothing to be told.
        if (!peer->joined)
            return;
        // Streams it had open end cut for their receivers.
        for (auto s = peer->streams.cbegin(); s != peer->streams.cend(); ++s) {
            // The end goes to the stream's own destinations, so members that never saw its header
            // hear nothing of it.
            sendToRoom(peer->room,
                       encode(QJsonObject{{QStringLiteral("type"), QStringLiteral("stream_end")},
                                          {QStringLiteral("sender"), peer->identity},
                                          {QStringLiteral("id"), s.key()},
                                          {QStringLiteral("error"), QStringLiteral("sender_left")}}),
                       peer->identity, s->destinations);
        }
        sendToRoom(peer->room,
                   encode(QJsonObject{{QStringLiteral("type"), QStringLiteral("participant_left")},
                                      {QStringLiteral("identity"), peer->identity}}),
                   peer->identity, {});
        qCInfo(lcSignal).noquote() << "[signal]" << peer->identity << "left" << peer->room;
        if (m_media) {
            // Its feed goes even when its client could not say goodbye to the media server.
            m_media->kick(peer->room, peer->feed);
            // The leaving peer is already out of m_peers, so an empty list means it was the last
            // one and the media room can go.
            if (participants(peer->room).isEmpty())
                m_media->destroyRoom(peer->room);
        }
        Q_EMIT participantLeft(peer->room, peer->identity);
        return;
    }
}

// Frames before the join are ignored without a log line. A bad frame is dropped and the connection
// stays open; "leave" only closes the socket, and the departure is then announced by onClosed().
void SignalServer::onText(QWebSocket* socket, const QString& message)
{
    Peer* peer = peerOf(socket);
    if (!peer || !peer->joined)
        return;
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(message.toUtf8(), &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject()) {
        qCWarning(lcSignal).noquote() << "[signal] frame from" << peer->identity << "dropped: not a JSON object";
        return;
    }
    const QJsonObject frame = doc.object();
    const QString type = text(frame, "type");
    if (type == QLatin1String("data"))
        relayData(*peer, frame);
    else if (type == QLatin1String("stream_header"))
        relayStreamHeader(*peer, frame);
    else if (type == QLatin1String("stream_chunk"))
        relayStreamChunk(*peer, frame);
    else if (type == QLatin1String("stream_end"))
        relayStreamEnd(*peer, frame);
    else if (type == QLatin1String("leave"))
        socket->close();
    else if (type == QLatin1String("track_published") || type == QLatin1String("track_unpublished") ||
             type == QLatin1String("track_muted"))
        onTrackNotice(*peer, type, frame);
    else
        qCWarning(lcSignal).noquote() << "[signal] frame from" << peer->identity << "dropped: unknown type";
}

void SignalServer::relayData(Peer& from, const QJsonObject& frame)
{
    const auto payload = decodeBase64(frame.value(QStringLiteral("payload")));
    const auto destinations = destinationsOf(frame);
    const QJsonValue reliableValue = frame.value(QStringLiteral("reliable"));
    // A missing "reliable" is accepted and read as true below; a value of another type makes the
    // packet malformed.
    if (!payload || !destinations || !(reliableValue.isBool() || reliableValue.isUndefined())) {
        qCWarning(lcSignal).noquote() << "[signal] packet from" << from.identity << "dropped: malformed";
        return;
    }
    // The limit applies to the decoded bytes, not to the longer base64 text.
    if (payload->size() > kMaxPacketBytes) {
        qCWarning(lcSignal).noquote() << "[signal] packet of" << payload->size() << "bytes from" << from.identity
                                      << "dropped: the limit is" << kMaxPacketBytes;
        return;
    }
    const bool reliable = reliableValue.toBool(true);
    // Built anew: whatever "sender" the frame claimed, the token's identity goes out.
    const QJsonObject out{{QStringLiteral("type"), QStringLiteral("data")},
                          {QStringLiteral("sender"), from.identity},
                          {QStringLiteral("reliable"), reliable},
                          {QStringLiteral("payload"), QString::fromLatin1(payload->toBase64())}};
    sendToRoom(from.room, encode(out), from.identity, *destinations, !reliable);
    // Listeners inside the process get the decoded bytes and the destinations as named, whether or
    // not a listed member is in the room.
    Q_EMIT dataPublished(from.room, from.identity, *payload, *destinations);
}

void SignalServer::relayStreamHeader(Peer& from, const QJsonObject& frame)
{
    const QString id = text(frame, "id");
    const auto destinations = destinationsOf(frame);
    const QJsonValue size = frame.value(QStringLiteral("totalSize"));
    const QJsonValue attributes = frame.value(QStringLiteral("attributes"));
    bool attributesOk = attributes.isUndefined() || attributes.isObject();
    if (attributes.isObject()) {
        const QJsonObject a = attributes.toObject();
        attributesOk = a.size() <= kMaxAttributes;
        // Attribute values must all be texts; the loop stops at the first that is not, and does
        // not start when there are more than 64.
        for (auto it = a.begin(); attributesOk && it != a.end(); ++it)
            attributesOk = it.value().isString();
    }
    if (id.isEmpty() || id.size() > kMaxStreamId || !destinations || !size.isDouble() || !attributesOk ||
        !frame.value(QStringLiteral("topic")).isString()) {
        qCWarning(lcSignal).noquote() << "[signal] byte stream header from" << from.identity << "dropped: malformed";
        return;
    }
    const double total = size.toDouble();
    // The size must be a whole number from 0 to the limit: 0 and 1024 pass, -1 and 1.5 do not. The
    // cast to qint64 below relies on this.
    if (!(total >= 0) || total != std::floor(total) || total > double(kMaxStreamBytes)) {
        qCWarning(lcSignal).noquote() << "[signal] byte stream from" << from.identity
                                      << "dropped: its size is over the limit of" << kMaxStreamBytes;
        return;
    }
    // With eight streams open a ninth is refused until one ends or is cut. Ids need to be unique
    // only within one sender, as receivers get the sender along with the id.
    if (from.streams.contains(id) || from.streams.size() >= kMaxOpenStreams) {
        qCWarning(lcSignal).noquote() << "[signal] byte stream from" << from.identity
                                      << "dropped: repeated id or too many open streams";
        return;
    }
    // The destinations are fixed here: chunks and the end follow the header's list, whatever their
    // own frames say.
    from.streams.insert(id, Stream{*destinations, qint64(total), 0});
    const QJsonObject out{{QStringLiteral("type"), QStringLiteral("stream_header")},
                          {QStringLiteral("sender"), from.identity},
                          {QStringLiteral("id"), id},
                          {QStringLiteral("topic"), text(frame, "topic")},
                          {QStringLiteral("name"), text(frame, "name")},
                          {QStringLiteral("mimeType"), text(frame, "mimeType")},
                          {QStringLiteral("attributes"), attributes.toObject()},
                          {QStringLiteral("totalSize"), total}};
    sendToRoom(from.room, encode(out), from.identity, *destinations);
}

void SignalServer::relayStreamChunk(Peer& from, const QJsonObject& frame)
{
    const QString id = text(frame, "id");
    const auto it = from.streams.find(id);
    // Chunks of an unknown stream are dropped quietly. These include the ones still arriving after
    // a header was refused or a stream was cut.
    if (it == from.streams.end())
        return;
    const auto bytes = decodeBase64(frame.value(QStringLiteral("data")));
    // A copy, because cut() erases the entry the iterator points to and still needs the list to
    // tell the receivers.
    const QStringList destinations = it->destinations;
    const auto cut = [&](const QString& error) {
        from.streams.erase(it);
        sendToRoom(from.room,
                   encode(QJsonObject{{QStringLiteral("type"), QStringLiteral("stream_end")},
                                      {QStringLiteral("sender"), from.identity},
                                      {QStringLiteral("id"), id},
                                      {QStringLiteral("error"), error}}),
                   from.identity, destinations);
    };
    if (!bytes) {
        qCWarning(lcSignal).noquote() << "[signal] byte stream" << id << "from" << from.identity
                                      << "dropped: malformed chunk";
        cut(QStringLiteral("malformed"));
        return;
    }
    it->received += bytes->size();
    // Checked before the chunk is relayed: with 10 bytes announced, a chunk of 6 goes out, a
    // following one of 5 makes 11 and ends the stream as "too_large", so receivers never get more
    // than was announced.
    if (it->received > it->total) {
        qCWarning(lcSignal).noquote() << "[signal] byte stream" << id << "from" << from.identity
                                      << "dropped: more than its announced" << it->total << "bytes";
        cut(QStringLiteral("too_large"));
        return;
    }
    const QJsonObject out{{QStringLiteral("type"), QStringLiteral("stream_chunk")},
                          {QStringLiteral("sender"), from.identity},
                          {QStringLiteral("id"), id},
                          {QStringLiteral("data"), QString::fromLatin1(bytes->toBase64())}};
    sendToRoom(from.room, encode(out), from.identity, destinations);
}

void SignalServer::relayStreamEnd(Peer& from, const QJsonObject& frame)
{
    const QString id = text(frame, "id");
    const auto it = from.streams.find(id);
    if (it == from.streams.end())
        return;
    // Copied before the erase, since the counts and destinations are still used.
    const Stream stream = *it;
    from.streams.erase(it);
    QJsonObject out{{QStringLiteral("type"), QStringLiteral("stream_end")},
                    {QStringLiteral("sender"), from.identity},
                    {QStringLiteral("id"), id}};
    // Too many bytes would have cut the stream earlier, so a difference here means too few: 6
    // received of 10 announced ends as "short".
    if (stream.received != stream.total)
        out.insert(QStringLiteral("error"), QStringLiteral("short"));
    sendToRoom(from.room, encode(out), from.identity, stream.destinations);
}

// Keeps the member's track list in step with its notices and passes them on. The list is what
// participantJson() shows to members that join later, so it must change together with what the
// room is told.
void SignalServer::onTrackNotice(Peer& from, const QString& type, const QJsonObject& frame)
{
    const auto drop = [&](const char* why) {
        qCWarning(lcSignal).noquote() << "[signal] track notice from" << from.identity << "dropped:" << why;
    };
    const auto indexOf = [&](const QString& sid) {
        for (qsizetype i = 0; i < from.tracks.size(); ++i)
            if (from.tracks.at(i).toObject().value(QStringLiteral("sid")).toString() == sid)
                return i;
        return qsizetype(-1);
    };
    if (from.feed == 0)
        return drop("no media in this room");
    QJsonObject out{{QStringLiteral("type"), type}, {QStringLiteral("identity"), from.identity}};
    if (type == QLatin1String("track_published")) {
        const QJsonObject t = frame.value(QStringLiteral("track")).toObject();
        const QString sid = text(t, "sid");
        const QString kind = text(t, "kind");
        const QString source = text(t, "source");
        const QString mid = text(t, "mid");
        const bool kindOk = kind == QLatin1String("audio") || kind == QLatin1String("video");
        const bool sourceOk = source == QLatin1String("microphone") || source == QLatin1String("camera");
        if (sid.isEmpty() || sid.size() > kMaxTrackText || mid.isEmpty() || mid.size() > kMaxTrackText || !kindOk ||
            !sourceOk || !(t.value(QStringLiteral("muted")).isBool() || t.value(QStringLiteral("muted")).isUndefined()))
            return drop("malformed");
        const qsizetype at = indexOf(sid);
        // A known sid replaces its entry in place and does not count as new: with four tracks a
        // repeated notice still passes, a fifth sid is dropped.
        if (at < 0 && from.tracks.size() >= kMaxTracks)
            return drop("too many tracks");
        // Built anew: the feed is the one this server gave the member, whatever the frame said.
        const QJsonObject track{{QStringLiteral("sid"), sid},
                                {QStringLiteral("kind"), kind},
                                {QStringLiteral("source"), source},
                                {QStringLiteral("mid"), mid},
                                {QStringLiteral("muted"), t.value(QStringLiteral("muted")).toBool(false)},
                                {QStringLiteral("feed"), from.feed}};
        if (at >= 0)
            from.tracks.replace(at, track);
        else
            from.tracks.append(track);
        out.insert(QStringLiteral("track"), track);
    } else {
        const QString sid = text(frame, "sid");
        const qsizetype at = indexOf(sid);
        if (at < 0)
            return drop("unknown track");
        out.insert(QStringLiteral("sid"), sid);
        if (type == QLatin1String("track_unpublished")) {
            from.tracks.removeAt(at);
        } else {
            const QJsonValue muted = frame.value(QStringLiteral("muted"));
            if (!muted.isBool())
                return drop("malformed");
            // Reading from a QJsonArray gives a copy, so the changed track has to be written back.
            QJsonObject t = from.tracks.at(at).toObject();
            t.insert(QStringLiteral("muted"), muted.toBool());
            from.tracks.replace(at, t);
            out.insert(QStringLiteral("muted"), muted.toBool());
        }
    }
    sendToRoom(from.room, encode(out), from.identity, {});
}

void SignalServer::sendServerData(const QString& room, const QByteArray& payload, const QStringList& destinations,
                                  bool reliable)
{
    // A server packet has no "sender" key, which sets it apart from a member's packet, where
    // relayData() fills one in.
    const QJsonObject out{{QStringLiteral("type"), QStringLiteral("data")},
                          {QStringLiteral("reliable"), reliable},
                          {QStringLiteral("payload"), QString::fromLatin1(payload.toBase64())}};
    sendToRoom(room, encode(out), QString(), destinations, !reliable);
}

bool SignalServer::updateMetadata(const QString& room, const QString& identity, const QJsonObject& metadata)
{
    Peer* peer = member(room, identity);
    if (!peer)
        return false;
    peer->metadata = QString::fromUtf8(QJsonDocument(metadata).toJson(QJsonDocument::Compact));
    // Kept beside the peer so that a later join of the same identity finds it. For someone not in
    // the room nothing is stored and the call returns false.
    m_metadata[room].insert(identity, peer->metadata);
    // The empty "except" sends the update to the changed member as well.
    sendToRoom(room,
               encode(QJsonObject{{QStringLiteral("type"), QStringLiteral("participant_updated")},
                                  {QStringLiteral("participant"), participantJson(*peer)}}),
               QString(), {});
    return true;
}

bool SignalServer::dropConnection(const QString& room, const QString& identity)
{
    Peer* peer = member(room, identity);
    if (!peer)
        return false;
    // Ends the connection without a leave frame or closing handshake, as a lost network would; the
    // room hears of it through onClosed().
    peer->socket->abort();
    return true;
}

bool SignalServer::removeParticipant(const QString& room, const QString& identity, const QString& reason)
{
    Peer* peer = member(room, identity);
    if (!peer)
        return false;
    // The reason has to go out before the close, as nothing can be sent after it.
    send(*peer, encode(QJsonObject{{QStringLiteral("type"), QStringLiteral("leave")},
                                   {QStringLiteral("reason"), reason}}));
    peer->socket->close();
    return true;
}

void SignalServer::setAway(bool away)
{
    // Set before the sockets are dropped, so a client that reconnects at once is already refused
    // by accept().
    m_away = away;
    if (!away)
        return;
    // Aborting can run onClosed() at once, which erases from m_peers, so the loop goes over a copy
    // of the pointers. They stay valid because onClosed() defers the deletion.
    std::vector<QWebSocket*> sockets;
    for (const auto& p : m_peers)
        sockets.push_back(p->socket.get());
    for (auto* s : sockets)
        s->abort();
}

}  // namespace kv::standin
