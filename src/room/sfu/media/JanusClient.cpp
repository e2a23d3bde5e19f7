/*
 * Talks to a Janus server over one WebSocket: opens a session, attaches video room handles and
 * exchanges JSON requests as coroutines. Requests go through send(), which files a Pending under a
 * fresh transaction and suspends; onText() finds it again by the transaction that the answer
 * echoes, and frames that match none may become signals. A timeout, a closed socket or the
 * client's deletion ends the wait with an error instead. connect() must finish first, as it
 * obtains the session id that later frames carry. After an await the client may be gone, so code
 * that still needs its members checks a QPointer.
 */
#include "room/sfu/media/JanusClient.h"

#include "room/sfu/media/JanusError.h"
#include "room/sfu/media/MediaLog.h"

#include <QJsonDocument>
#include <QNetworkRequest>
#include <QPointer>
#include <QWebSocketHandshakeOptions>


#include <coroutine>
#include <utility>

namespace kv::room::sfu::media {

// One awaited answer, shared by the map or m_stateWait and by the suspended coroutine, so it
// outlives whichever lets go first.
struct JanusClient::Pending {
    bool wantsEvent = false;
    bool acked = false;
    bool done = false;
    QJsonObject result;
    QString error;
    int code = 0;
    std::coroutine_handle<> waiter;
    QTimer timer;

    // Resumes the waiting request from the event loop, never from inside the socket's handler.
    void finish()
    {
        // Several state changes may arrive before the coroutine resumes; the first one counts.
        if (done)
            return;
        done = true;
        timer.stop();
        // Finished before anyone waits: await_ready() then sees done and does not suspend.
        if (!waiter)
            return;
        // No context object is given, so the resume still comes after the client is deleted, which
        // its destructor relies on.
        QTimer::singleShot(0, [h = std::exchange(waiter, {})] { h.resume(); });
    }
};

namespace {

// Suspends a coroutine until finish() and leaves its handle where finish() looks for it; keep
// holds the Pending that done and slot point into.
struct PendingAwaiter {
    std::shared_ptr<void> keep;
    bool* done;
    std::coroutine_handle<>* slot;
    bool await_ready() const noexcept { return *done; }
    void await_suspend(std::coroutine_handle<> h) noexcept { *slot = h; }
    void await_resume() const noexcept {}
};

// Code 458 with the reason "No such session" becomes "458 No such session".
QString errorText(const QJsonObject& error)
{
    return QString::number(error.value(QStringLiteral("code")).toInt()) + QStringLiteral(" ") +
           error.value(QStringLiteral("reason")).toString();
}

}  // namespace

JanusClient::JanusClient(QObject* parent) : QObject(parent)
{
    m_keepAlive.setInterval(kKeepAlive);
    QObject::connect(&m_keepAlive, &QTimer::timeout, this, [this] {
        if (!isConnected())
            return;
        QJsonObject frame{{QStringLiteral("janus"), QStringLiteral("keepalive")},
                          {QStringLiteral("session_id"), m_session},
                          {QStringLiteral("transaction"), nextTransaction()}};
        // Sent without a Pending: the ack matches no entry and onText() lets it pass.
        m_socket.sendTextMessage(QString::fromUtf8(QJsonDocument(frame).toJson(QJsonDocument::Compact)));
    });
    QObject::connect(&m_socket, &QWebSocket::textMessageReceived, this, &JanusClient::onText);
    QObject::connect(&m_socket, &QWebSocket::disconnected, this, [this] {
        m_keepAlive.stop();
        // Waiters are failed before closed() is emitted, but they resume later from the event
        // loop, after its direct receivers have run.
        failAll(QStringLiteral("connection closed"));
        Q_EMIT closed();
    });
}

JanusClient::~JanusClient()
{
    // Requests still waiting end now with an error: a caller suspended on an answer that can no
    // longer come would otherwise never resume, and its coroutine frames would be lost.
    m_socket.disconnect(this);
    m_socket.abort();
    m_keepAlive.stop();
    // This wait gets no error text; connect() notices the deletion by its null QPointer.
    if (m_stateWait)
        std::exchange(m_stateWait, {})->finish();
    failAll(QStringLiteral("client gone"));
}

bool JanusClient::isConnected() const
{
    // An open socket without a session does not count; send() tests the socket alone, because
    // create must go out before there is a session.
    return m_socket.state() == QAbstractSocket::ConnectedState && m_session != 0;
}

QString JanusClient::nextTransaction()
{
    // Gives t1, t2 and so on; keepalives draw from the same counter, so they cannot take a
    // request's id.
    return QStringLiteral("t%1").arg(++m_counter);
}

QCoro::Task<> JanusClient::connect(QUrl url)
{
    QWebSocketHandshakeOptions options;
    options.setSubprotocols({QStringLiteral("janus-protocol")});
    QPointer<JanusClient> self(this);
    m_socket.open(QNetworkRequest(url), options);
    // Each state change ends one wait and the loop looks again, so m_timeout bounds each step, not
    // the whole connect.
    while (m_socket.state() != QAbstractSocket::ConnectedState &&
           m_socket.state() != QAbstractSocket::UnconnectedState) {
        // Our own wait rather than QCoro's: a client deleted meanwhile ends it too (QCoro's
        // signal wait would never resume, and its frames would be lost).
        auto wait = std::make_shared<Pending>();
        Pending* raw = wait.get();
        wait->timer.setSingleShot(true);
        // A shared pointer captured here would form a cycle, as the Pending owns the timer; the
        // coroutine frame keeps raw valid.
        QObject::connect(&wait->timer, &QTimer::timeout, this, [raw] {
            raw->error = QStringLiteral("timeout");
            raw->finish();
        });
        const QMetaObject::Connection changed =
            QObject::connect(&m_socket, &QWebSocket::stateChanged, this, [raw] { raw->finish(); });
        wait->timer.start(m_timeout);
        m_stateWait = wait;
        PendingAwaiter waiting{wait, &wait->done, &wait->waiter};
        co_await waiting;
        if (!self)
            throw JanusError(QStringLiteral("client gone"));
        QObject::disconnect(changed);
        m_stateWait.reset();
        if (!wait->error.isEmpty())
            throw JanusError(QStringLiteral("TimeoutException: no answer from ") + url.toString(QUrl::RemoveQuery));
    }
    if (m_socket.state() != QAbstractSocket::ConnectedState)
        throw JanusError(QStringLiteral("SocketException: ") + m_socket.errorString());
    QJsonObject frame{{QStringLiteral("janus"), QStringLiteral("create")}};
    const QJsonObject answer = co_await send(frame, false);
    if (!self)
        throw JanusError(QStringLiteral("client gone"));
    // Janus ids can exceed 32 bits, so toInteger() is needed; toInt() would then yield 0, which
    // here means no session.
    m_session = answer.value(QStringLiteral("data")).toObject().value(QStringLiteral("id")).toInteger();
    if (m_session == 0)
        throw JanusError(QStringLiteral("create: no session id"));
    m_keepAlive.start();
}

QCoro::Task<qint64> JanusClient::attachVideoRoom()
{
    QJsonObject frame{{QStringLiteral("janus"), QStringLiteral("attach")},
                      {QStringLiteral("plugin"), QStringLiteral("janus.plugin.videoroom")}};
    const QJsonObject answer = co_await send(frame, false);
    const qint64 handle = answer.value(QStringLiteral("data")).toObject().value(QStringLiteral("id")).toInteger();
    if (handle == 0)
        throw JanusError(QStringLiteral("attach: no handle id"));
    co_return handle;
}

QCoro::Task<> JanusClient::detach(qint64 handle)
{
    QJsonObject frame{{QStringLiteral("janus"), QStringLiteral("detach")}, {QStringLiteral("handle_id"), handle}};
    co_await send(frame, false);
}

QCoro::Task<> JanusClient::destroy()
{
    if (!isConnected()) {
        // With no live session there is nothing to ask of the server, so the socket is just
        // closed.
        m_socket.close();
        co_return;
    }
    QPointer<JanusClient> self(this);
    m_keepAlive.stop();
    QJsonObject frame{{QStringLiteral("janus"), QStringLiteral("destroy")}};
    try {
        co_await send(frame, false);
    } catch (const JanusError& e) {
        // A failed destroy is only logged, since the socket is closed anyway; deletion of the
        // client lands here too, and the check below then returns.
        qCInfo(lcMedia) << "[media] destroy:" << e.what();
    }
    if (!self)
        co_return;
    m_session = 0;
    m_socket.close();
}

QCoro::Task<QJsonObject> JanusClient::request(qint64 handle, QJsonObject body)
{
    QJsonObject frame{{QStringLiteral("janus"), QStringLiteral("message")},
                      {QStringLiteral("handle_id"), handle},
                      {QStringLiteral("body"), body}};
    const QJsonObject answer = co_await send(frame, false);
    const QJsonObject data =
        answer.value(QStringLiteral("plugindata")).toObject().value(QStringLiteral("data")).toObject();
    // The plugin reports its own errors inside an answer that Janus marks as a success, so send()
    // does not catch them.
    if (data.contains(QStringLiteral("error")))
        throw JanusError(data.value(QStringLiteral("error")).toString(), data.value(QStringLiteral("error_code")).toInt());
    co_return data;
}

QCoro::Task<JanusEvent> JanusClient::message(qint64 handle, QJsonObject body, QString jsepType, QString sdp)
{
    QJsonObject frame{{QStringLiteral("janus"), QStringLiteral("message")},
                      {QStringLiteral("handle_id"), handle},
                      {QStringLiteral("body"), body}};
    if (!jsepType.isEmpty())
        frame.insert(QStringLiteral("jsep"), QJsonObject{{QStringLiteral("type"), jsepType}, {QStringLiteral("sdp"), sdp}});
    // The plugin answers in two steps: an ack that the request was taken, then the event awaited
    // here with the data and perhaps an SDP.
    const QJsonObject answer = co_await send(frame, true);
    JanusEvent event;
    event.data = answer.value(QStringLiteral("plugindata")).toObject().value(QStringLiteral("data")).toObject();
    const QJsonObject jsep = answer.value(QStringLiteral("jsep")).toObject();
    event.jsepType = jsep.value(QStringLiteral("type")).toString();
    event.sdp = jsep.value(QStringLiteral("sdp")).toString();
    if (event.data.contains(QStringLiteral("error")))
        throw JanusError(event.data.value(QStringLiteral("error")).toString(),
                         event.data.value(QStringLiteral("error_code")).toInt());
    co_return event;
}

QCoro::Task<> JanusClient::trickle(qint64 handle, int mlineIndex, QString candidate)
{
    QJsonObject frame{{QStringLiteral("janus"), QStringLiteral("trickle")},
                      {QStringLiteral("handle_id"), handle},
                      {QStringLiteral("candidate"), QJsonObject{{QStringLiteral("sdpMLineIndex"), mlineIndex},
                                                                {QStringLiteral("candidate"), candidate}}}};
    // A trickle is answered by an ack alone, which ends the wait.
    co_await send(frame, false);
}

// Tells the server that no more candidates follow.
QCoro::Task<> JanusClient::trickleCompleted(qint64 handle)
{
    QJsonObject frame{{QStringLiteral("janus"), QStringLiteral("trickle")},
                      {QStringLiteral("handle_id"), handle},
                      {QStringLiteral("candidate"), QJsonObject{{QStringLiteral("completed"), true}}}};
    co_await send(frame, false);
}

QCoro::Task<> JanusClient::createRoom(qint64 handle, qint64 room, QString pin, int bitrate)
{
    QJsonObject body{{QStringLiteral("request"), QStringLiteral("create")},
                     {QStringLiteral("room"), room},
                     {QStringLiteral("pin"), pin},
                     {QStringLiteral("is_private"), true},
                     {QStringLiteral("publishers"), 64},
                     {QStringLiteral("audiocodec"), QStringLiteral("opus")},
                     {QStringLiteral("videocodec"), QStringLiteral("vp8")},
                     {QStringLiteral("bitrate"), bitrate},
                     {QStringLiteral("audiolevel_event"), false}};
    // A refusal by the plugin, such as a room id already taken, leaves here as a JanusError with
    // the plugin's code.
    co_await request(handle, body);
}

QCoro::Task<QJsonArray> JanusClient::listParticipants(qint64 handle, qint64 room)
{
    QJsonObject body{{QStringLiteral("request"), QStringLiteral("listparticipants")}, {QStringLiteral("room"), room}};
    const QJsonObject data = co_await request(handle, body);
    co_return data.value(QStringLiteral("participants")).toArray();
}

QCoro::Task<QJsonObject> JanusClient::send(QJsonObject frame, bool wantsEvent)
{
    if (m_socket.state() != QAbstractSocket::ConnectedState)
        throw JanusError(QStringLiteral("not connected"));
    const QString tx = nextTransaction();
    frame.insert(QStringLiteral("transaction"), tx);
    // While m_session is 0, as when the first create is sent, the frame goes without a session id.
    if (m_session != 0 && !frame.contains(QStringLiteral("session_id")))
        frame.insert(QStringLiteral("session_id"), m_session);
    auto pending = std::make_shared<Pending>();
    pending->wantsEvent = wantsEvent;
    pending->timer.setSingleShot(true);
    Pending* raw = pending.get();
    QObject::connect(&pending->timer, &QTimer::timeout, this, [this, raw, tx] {
        // Removed from the map first, so a late answer finds no entry to finish.
        m_pending.remove(tx);
        raw->error = QStringLiteral("TimeoutException: no answer to ") + tx;
        raw->finish();
    });
    pending->timer.start(m_timeout);
    m_pending.insert(tx, pending);
    m_socket.sendTextMessage(QString::fromUtf8(QJsonDocument(frame).toJson(QJsonDocument::Compact)));
    PendingAwaiter waiting{pending, &pending->done, &pending->waiter};
    co_await waiting;
    // From here on the coroutine reads its own Pending and no member, as the client may be gone.
    if (!pending->error.isEmpty())
        throw JanusError(pending->error, pending->code);
    co_return pending->result;
}

void JanusClient::onText(const QString& text)
{
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &parseError);
    if (!doc.isObject()) {
        qCWarning(lcMedia) << "[media] dropped a frame that is not a JSON object:" << parseError.errorString();
        return;
    }
    const QJsonObject frame = doc.object();
    const QString kind = frame.value(QStringLiteral("janus")).toString();
    const QString tx = frame.value(QStringLiteral("transaction")).toString();
    const qint64 handle = frame.value(QStringLiteral("sender")).toInteger();

    // Events the server sends by itself have no transaction, or one unknown here, and pass on to
    // the signals below.
    if (auto it = m_pending.find(tx); !tx.isEmpty() && it != m_pending.end()) {
        const std::shared_ptr<Pending> p = it.value();
        if (kind == QLatin1String("ack")) {
            // The entry stays for the event and its timer keeps running, so m_timeout covers ack
            // and event together.
            if (p->wantsEvent) {
                p->acked = true;
                return;
            }
            // Here the ack is the whole answer, and the result stays an empty object.
            m_pending.erase(it);
            p->finish();
            return;
        }
        m_pending.erase(it);
        if (kind == QLatin1String("error")) {
            const QJsonObject error = frame.value(QStringLiteral("error")).toObject();
            p->error = errorText(error);
            p->code = error.value(QStringLiteral("code")).toInt();
        } else {
            p->result = frame;
        }
        p->finish();
        return;
    }

    // An event that comes after its request timed out is emitted here too.
    if (kind == QLatin1String("event")) {
        JanusEvent event;
        event.data = frame.value(QStringLiteral("plugindata")).toObject().value(QStringLiteral("data")).toObject();
        const QJsonObject jsep = frame.value(QStringLiteral("jsep")).toObject();
        event.jsepType = jsep.value(QStringLiteral("type")).toString();
        event.sdp = jsep.value(QStringLiteral("sdp")).toString();
        Q_EMIT pluginEvent(handle, event);
    } else if (kind == QLatin1String("webrtcup")) {
        Q_EMIT webrtcUp(handle);
    } else if (kind == QLatin1String("media")) {
        Q_EMIT mediaChanged(handle, frame.value(QStringLiteral("type")).toString(),
                            frame.value(QStringLiteral("receiving")).toBool());
    } else if (kind == QLatin1String("hangup")) {
        Q_EMIT hangup(handle, frame.value(QStringLiteral("reason")).toString());
    }
    // "ack" of keepalives, "slowlink", "detached", "timeout" need nothing here.
}

void JanusClient::failAll(const QString& why)
{
    // The map is emptied before the waiters are finished, so a later frame finds none of them;
    // their code stays 0, unlike an error from the server.
    const auto pending = std::exchange(m_pending, {});
    for (const auto& p : pending) {
        p->error = why;
        p->finish();
    }
}

}  // namespace kv::room::sfu::media
