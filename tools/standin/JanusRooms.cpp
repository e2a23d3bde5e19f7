/*
 * Keeps one WebSocket to Janus and maps signal room names to media rooms. The first ensureRoom()
 * opens the socket; session, plugin handle and room creation then follow, each started by the
 * reply to the step before. Replies find their request by its transaction text, and a handle of 0
 * means that no room request can be sent yet. Callers waiting for a room are kept per name and
 * told by whichever comes first: the create reply, the time-out or the loss of the connection.
 */
#include "JanusRooms.h"

#include <QJsonDocument>
#include <QLoggingCategory>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QWebSocketHandshakeOptions>

Q_LOGGING_CATEGORY(lcJanusRooms, "kv.standin.janus")

namespace kv::standin {

namespace {
// Janus ends a session that says nothing for 60 s.
constexpr int kKeepaliveMs = 25000;
// Janus ids travel as JSON numbers: keep them exact in a double.
constexpr quint64 kMaxJsonId = (quint64(1) << 52) - 1;
// A media server that does not answer must not hold a join for ever.
constexpr int kRoomWaitMs = 5000;

QString randomPin()
{
    // 96 bits from the system's secure source, as text Janus takes.
    QString pin;
    // A 32-bit value takes at most 7 digits in base 36, so the PIN has at most 21 characters.
    for (int i = 0; i < 3; ++i)
        pin += QString::number(QRandomGenerator::system()->generate(), 36);
    return pin;
}
}  // namespace

JanusRooms::JanusRooms(QUrl url, QObject* parent) : QObject(parent), m_url(std::move(url))
{
    QObject::connect(&m_socket, &QWebSocket::textMessageReceived, this, &JanusRooms::onText);
    QObject::connect(&m_socket, &QWebSocket::connected, this, &JanusRooms::onConnected);
    QObject::connect(&m_socket, &QWebSocket::disconnected, this, &JanusRooms::onLost);
    // A connection attempt that fails is caught here. While the socket is still connected, an
    // error alone does not drop the session; that is left to the disconnected signal.
    QObject::connect(&m_socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
                     [this](QAbstractSocket::SocketError) {
                         if (m_socket.state() != QAbstractSocket::ConnectedState)
                             onLost();
                     });
    m_keepalive.setInterval(kKeepaliveMs);
    QObject::connect(&m_keepalive, &QTimer::timeout, this, [this] {
        if (m_session != 0)
            send(QJsonObject{{QStringLiteral("janus"), QStringLiteral("keepalive")},
                             {QStringLiteral("session_id"), m_session}},
                 {});
    });
}

JanusRooms::~JanusRooms()
{
    // Unhooked before the abort, which can emit disconnected: onLost() would otherwise run the
    // waiting callbacks in the middle of destruction. They are dropped uncalled instead.
    QObject::disconnect(&m_socket, nullptr, this, nullptr);
    m_socket.abort();
}

qint64 JanusRooms::newFeedId()
{
    // Starting at 1 keeps out 0, which kick() and destroyRoom() take to mean that there is no id.
    // Room ids are drawn here too.
    return qint64(QRandomGenerator::system()->bounded(quint64(1), kMaxJsonId));
}

std::optional<JanusRooms::MediaRoom> JanusRooms::room(const QString& name) const
{
    const auto it = m_rooms.constFind(name);
    if (it == m_rooms.cend())
        return std::nullopt;
    return *it;
}

void JanusRooms::ensureRoom(const QString& name, std::function<void(bool)> done)
{
    // A known room is reported at once, before this call returns; otherwise done runs later from
    // the event loop.
    if (m_rooms.contains(name)) {
        done(true);
        return;
    }
    auto& waiting = m_waiting[name];
    waiting.append(std::move(done));
    // Only the first caller for a name starts the work. Three joins to the same new room lead to
    // one create request, and its result goes to all three.
    if (waiting.size() > 1)
        return;
    // The wait covers a connection that never comes up as well as a create request without a
    // reply.
    QTimer::singleShot(kRoomWaitMs, this, [this, name] {
        if (!m_waiting.contains(name))
            return;
        qCWarning(lcJanusRooms).noquote() << "[janus] the media server did not make the room in time";
        // Without this, a connection that comes up later would still create a room for callers
        // already told that it failed.
        m_queued.removeAll(name);
        for (const auto& late : m_waiting.take(name))
            late(false);
    });
    if (m_handle != 0) {
        createRoom(name, 0);
        return;
    }
    m_queued.append(name);
    open();
}

void JanusRooms::open()
{
    // m_opening stays set until the handle is there, so a room asked for during the session and
    // attach steps only joins m_queued.
    if (m_opening || m_socket.state() != QAbstractSocket::UnconnectedState)
        return;
    m_opening = true;
    QWebSocketHandshakeOptions options;
    options.setSubprotocols({QStringLiteral("janus-protocol")});
    m_socket.open(QNetworkRequest(m_url), options);
}

void JanusRooms::onConnected()
{
    send(QJsonObject{{QStringLiteral("janus"), QStringLiteral("create")}}, [this](const QJsonObject& r) {
        m_session = r.value(QStringLiteral("data")).toObject().value(QStringLiteral("id")).toInteger();
        // A refused request arrives as an empty object and so reads as id 0. Aborting the socket
        // leads to onLost(), which tells the waiting callers.
        if (m_session == 0) {
            m_socket.abort();
            return;
        }
        send(QJsonObject{{QStringLiteral("janus"), QStringLiteral("attach")},
                         {QStringLiteral("session_id"), m_session},
                         {QStringLiteral("plugin"), QStringLiteral("janus.plugin.videoroom")}},
             [this](const QJsonObject& a) {
                 m_handle = a.value(QStringLiteral("data")).toObject().value(QStringLiteral("id")).toInteger();
                 if (m_handle == 0) {
                     m_socket.abort();
                     return;
                 }
                 onReady();
             });
    });
}

void JanusRooms::onLost()
{
    // A loss can be signalled twice, by error and by disconnected. With nothing open, opening or
    // waiting there is nothing left to undo.
    if (!m_opening && m_session == 0 && m_waiting.isEmpty())
        return;
    qCWarning(lcJanusRooms).noquote() << "[janus] no connection to the media server:" << m_socket.errorString();
    // All state is reset before failAll(), because a callback may call ensureRoom() again: with
    // the handle at 0 that request is queued, not sent on the lost session.
    m_opening = false;
    m_session = 0;
    m_handle = 0;
    m_keepalive.stop();
    // A new connection starts a new session; the rooms of this one are not ours to use any more.
    m_rooms.clear();
    failAll();
}

void JanusRooms::onReady()
{
    m_opening = false;
    m_keepalive.start();
    // The queue is emptied as it is read, so a later reconnection does not create these rooms
    // again.
    for (const QString& name : std::exchange(m_queued, {}))
        createRoom(name, 0);
}

void JanusRooms::failAll()
{
    m_queued.clear();
    // Replies still due belong to the lost session and their handlers are dropped uncalled; the
    // callers hear through m_waiting instead.
    m_replies.clear();
    // Taken out before the callbacks run, so one that asks for a room again adds to a fresh table
    // and not to the one being walked.
    const auto waiting = std::exchange(m_waiting, {});
    for (const auto& list : waiting)
        for (const auto& done : list)
            done(false);
}

// Draws a new id and PIN on each attempt. The room enters m_rooms only once Janus confirms it, so
// room() never returns one still being made.
void JanusRooms::createRoom(const QString& name, int attempt)
{
    MediaRoom room;
    room.id = newFeedId();
    room.pin = randomPin();
    // Voice and camera of the room: Opus and VP8, the camera's published rate as the cap.
    const QJsonObject body{{QStringLiteral("request"), QStringLiteral("create")},
                           {QStringLiteral("room"), room.id},
                           {QStringLiteral("pin"), room.pin},
                           {QStringLiteral("is_private"), true},
                           {QStringLiteral("publishers"), 100},
                           {QStringLiteral("audiocodec"), QStringLiteral("opus")},
                           {QStringLiteral("videocodec"), QStringLiteral("vp8")},
                           {QStringLiteral("bitrate"), 400000}};
    send(QJsonObject{{QStringLiteral("janus"), QStringLiteral("message")},
                     {QStringLiteral("session_id"), m_session},
                     {QStringLiteral("handle_id"), m_handle},
                     {QStringLiteral("body"), body}},
         [this, name, room, attempt](const QJsonObject& r) {
             const QJsonObject data =
                 r.value(QStringLiteral("plugindata")).toObject().value(QStringLiteral("data")).toObject();
             const bool ok = data.value(QStringLiteral("videoroom")).toString() == QLatin1String("created");
             // Attempts count from 0, so 0, 1 and 2 may be followed by another: four create
             // requests at most. The callers stay in m_waiting meanwhile. Any other refusal ends
             // the work at once.
             if (!ok && attempt < 3 && data.value(QStringLiteral("error_code")).toInt() == 427) {
                 createRoom(name, attempt + 1);  // the id was taken
                 return;
             }
             if (ok)
                 m_rooms.insert(name, room);
             else
                 qCWarning(lcJanusRooms).noquote()
                     << "[janus] media room not created:" << data.value(QStringLiteral("error")).toString();
             // The room is stored by now, so a callback can read it through room(). After a
             // time-out the list may be empty, yet the room is kept for the next join.
             for (const auto& done : m_waiting.take(name))
                 done(ok);
         });
}

void JanusRooms::kick(const QString& name, qint64 feed)
{
    // The local variable hides the method of the same name, hence this->.
    const auto room = this->room(name);
    if (!room || m_handle == 0 || feed == 0)
        return;
    const QJsonObject body{{QStringLiteral("request"), QStringLiteral("kick")},
                           {QStringLiteral("room"), room->id},
                           {QStringLiteral("id"), feed}};
    // A feed whose client already left is not there any more: nothing to report.
    send(QJsonObject{{QStringLiteral("janus"), QStringLiteral("message")},
                     {QStringLiteral("session_id"), m_session},
                     {QStringLiteral("handle_id"), m_handle},
                     {QStringLiteral("body"), body}},
         {});
}

void JanusRooms::destroyRoom(const QString& name)
{
    // The name is forgotten even when no request can be sent, so the next ensureRoom() makes a
    // room with a new id and PIN. An unknown name gives a default room with id 0.
    const auto room = m_rooms.take(name);
    if (room.id == 0 || m_handle == 0)
        return;
    const QJsonObject body{{QStringLiteral("request"), QStringLiteral("destroy")}, {QStringLiteral("room"), room.id}};
    send(QJsonObject{{QStringLiteral("janus"), QStringLiteral("message")},
                     {QStringLiteral("session_id"), m_session},
                     {QStringLiteral("handle_id"), m_handle},
                     {QStringLiteral("body"), body}},
         {});
}

void JanusRooms::send(QJsonObject frame, Reply reply)
{
    // The counter runs on across connections, so no two requests of this object share a
    // transaction. Without a handler nothing is registered, and onText() ignores the answer.
    const QString transaction = QString::number(m_nextTransaction++);
    frame.insert(QStringLiteral("transaction"), transaction);
    if (reply)
        m_replies.insert(transaction, std::move(reply));
    m_socket.sendTextMessage(QString::fromUtf8(QJsonDocument(frame).toJson(QJsonDocument::Compact)));
}

void JanusRooms::onText(const QString& text)
{
    const QJsonObject frame = QJsonDocument::fromJson(text.toUtf8()).object();
    const QString kind = frame.value(QStringLiteral("janus")).toString();
    // An ack can come ahead of the real answer with the same transaction; passing it on would use
    // up the handler too early.
    if (kind == QLatin1String("ack"))
        return;
    const auto it = m_replies.find(frame.value(QStringLiteral("transaction")).toString());
    if (it == m_replies.end())
        return;
    // Moved out and erased before the call, since the handler may send again and so insert into
    // m_replies, which could invalidate the iterator.
    const Reply reply = std::move(it.value());
    m_replies.erase(it);
    if (kind == QLatin1String("error")) {
        qCWarning(lcJanusRooms).noquote() << "[janus] request refused:"
                                          << frame.value(QStringLiteral("error")).toObject().value(
                                                 QStringLiteral("reason")).toString();
        // The caller sees an answer without its success mark.
        reply(QJsonObject{});
        return;
    }
    reply(frame);
}

}  // namespace kv::standin
