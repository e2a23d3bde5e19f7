/*
 * Keeps one WebSocket to the game server and turns its messages into a snapshot plus signals.
 * connectSocket() replaces the current socket, whose signals lead to onOpened(), onFailed(),
 * onText() or onBinary(); those ignore a socket that is no longer m_channel. A failure goes
 * through scheduleReconnect() back to connectSocket() until the attempts run out, and a successful
 * open resets their count. Outgoing intents all pass through send(), which drops them unless the
 * connection is open.
 */
#include "games/GameClient.h"

#include "games/GameFrame.h"
#include "games/GameIntents.h"
#include "games/GameSocketUrl.h"

#include <QLoggingCategory>
#include <QTimer>
#include <QWebSocket>

#include <algorithm>
#include <array>

namespace kv::games {

Q_LOGGING_CATEGORY(lcGame, "kv.games")

namespace {
constexpr std::array<std::chrono::milliseconds, 6> kBackoff{std::chrono::seconds(1),  std::chrono::seconds(2),
                                                            std::chrono::seconds(4),  std::chrono::seconds(8),
                                                            std::chrono::seconds(16), std::chrono::seconds(30)};

// Closes a socket we no longer listen to; its own signals reach nobody.
void retire(QWebSocket* socket)
{
    if (!socket)
        return;
    // Disconnected first, because close() can itself emit signals.
    QObject::disconnect(socket, nullptr, nullptr, nullptr);
    socket->close();
    // This can run inside a signal of the same socket, where deleting it at once would destroy the
    // sender during its own emission.
    socket->deleteLater();
}
}  // namespace

GameClient::GameClient(QString token, QString wsUrl, core::Scheduler& scheduler, QObject* parent)
    : QObject(parent), m_token(std::move(token)), m_wsUrl(std::move(wsUrl)), m_scheduler(scheduler)
{
}

GameClient::~GameClient()
{
    m_reconnect.reset();
    retire(m_channel);
    m_channel = nullptr;
}

std::chrono::milliseconds GameClient::backoffDelay(int attempts)
{
    // Counts outside the table take its nearest end: -1 gives 1 s and 9 gives 30 s.
    return kBackoff[std::size_t(std::clamp(attempts, 0, int(kBackoff.size()) - 1))];
}

// Keeps the attempt count, unlike reconnect(), so it doesn't renew a used-up series of retries.
void GameClient::start()
{
    m_disposed = false;
    m_reconnect.reset();
    connectSocket();
}

// Starts over with a full series of retries, and also revives a client that was disposed.
void GameClient::reconnect()
{
    m_reconnect.reset();
    m_attempts = 0;
    m_disposed = false;
    closeSocket();
    connectSocket();
}

void GameClient::closeSocket()
{
    m_openLimit.reset();
    QWebSocket* old = m_channel;
    // The member is cleared before the socket is retired, so no handler can still take the old one
    // for the current one. The connection status is left alone; callers set it where it should
    // change.
    m_channel = nullptr;
    m_open = false;
    retire(old);
}

// Emits nothing and keeps the last status and snapshot readable. The flag is what turns away later
// handlers, sends and retries.
void GameClient::dispose()
{
    m_disposed = true;
    m_reconnect.reset();
    closeSocket();
}

void GameClient::setStatus(GameConnection s)
{
    if (s == m_connection)
        return;
    m_connection = s;
    Q_EMIT changed();
}

void GameClient::connectSocket()
{
    if (m_disposed)
        return;
    // A connect while another is pending replaces it: one socket at a time.
    closeSocket();
    setStatus(GameConnection::connecting);
    const std::optional<QUrl> url = gameSocketUrl(m_wsUrl, m_token);
    if (!url) {
        qCWarning(lcGame).noquote() << "[game] refused the game server address";
        setStatus(GameConnection::error);
        // No retry is scheduled, since the address and token stay the same for the client's
        // lifetime.
        return;
    }
    auto* socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    // Both limits are set before opening, so they hold from the first message on.
    socket->setMaxAllowedIncomingMessageSize(quint64(GameFrame::kMaxBytes));
    socket->setMaxAllowedIncomingFrameSize(quint64(GameFrame::kMaxBytes));
    m_channel = socket;
    connect(socket, &QWebSocket::connected, this, [this, socket] { onOpened(socket); });
    connect(socket, &QWebSocket::disconnected, this, [this, socket] {
        // The status is chosen before onFailed() runs, because closing the socket there clears
        // m_open. An end after a successful open shows as closed, one before it as error.
        onFailed(socket, m_open && socket == m_channel ? GameConnection::closed : GameConnection::error, true);
    });
    connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, [this, socket](QAbstractSocket::SocketError) {
        onFailed(socket, GameConnection::error, false);
    });
    connect(socket, &QWebSocket::textMessageReceived, this,
            [this, socket](const QString& text) { onText(socket, text); });
    connect(socket, &QWebSocket::binaryMessageReceived, this, [this, socket](const QByteArray&) { onBinary(socket); });
    // Bounds the whole opening phase: a server that neither accepts nor refuses within 15 s counts
    // as failed. onOpened() and closeSocket() both remove the timer.
    m_openLimit = std::make_unique<QTimer>();
    m_openLimit->setSingleShot(true);
    connect(m_openLimit.get(), &QTimer::timeout, this, [this, socket] { onFailed(socket, GameConnection::error, true); });
    m_openLimit->start(kOpenLimit);
    socket->open(*url);
}

void GameClient::onOpened(QWebSocket* socket)
{
    if (socket != m_channel || m_disposed)
        return;
    m_openLimit.reset();
    m_open = true;
    // The next outage begins again with a delay of 1 s.
    m_attempts = 0;
    setStatus(GameConnection::open);
}

// `ended` says that the socket is finished. An error before the open closes it at once, so its
// later end is not heard. An error on an open stream leaves it in place, shows error and schedules
// the retry; the end that follows changes the status to closed and finds the retry already
// pending.
void GameClient::onFailed(QWebSocket* socket, GameConnection status, bool ended)
{
    if (socket != m_channel || m_disposed)
        return;
    // An error of an open stream is followed by its end, which closes it; the later status shows.
    if (ended || !m_open)
        closeSocket();
    setStatus(status);
    scheduleReconnect();
}

void GameClient::scheduleReconnect()
{
    // One outage can report twice, and this keeps it to a single retry and a single count.
    if (m_disposed || m_reconnect)
        return;
    if (m_attempts >= kMaxAttempts)
        return;
    // The delay is read before the count goes up: count 0 waits 1 s and count 5 waits 30 s. At 6
    // the check above stops the series, about 61 s of waiting in total.
    const auto delay = backoffDelay(m_attempts);
    ++m_attempts;
    // The callback moves the handle out of m_reconnect first. Left there, it would look like a
    // pending retry, and a failure of the new connection could not schedule the next one.
    m_reconnect = m_scheduler.after(delay, [this] {
        // The handle is destroyed only after this returns (allowed by the scheduler).
        auto fired = std::move(m_reconnect);
        if (!m_disposed)
            connectSocket();
    });
}

void GameClient::onText(QWebSocket* socket, const QString& text)
{
    if (socket != m_channel || m_disposed)
        return;
    QString why;
    std::optional<GameFrame> frame = GameFrame::read(text.toUtf8(), &why);
    // A frame that can't be read costs only itself; the connection and the last snapshot stay.
    if (!frame) {
        qCWarning(lcGame).noquote() << "[game] dropped a frame:" << why;
        return;
    }
    // The new snapshot starts from the old values. A frame without a state keeps the previous
    // state, and only a welcome replaces the uid, even with none.
    std::optional<QString> uid = m_snapshot.myUid();
    if (frame->welcome)
        uid = frame->uid;
    std::optional<QJsonObject> state = m_snapshot.snapshot();
    if (frame->state)
        state = std::move(frame->state);
    // Replaced before either signal, so listeners to both already read the new state.
    m_snapshot = GameSnapshot(std::move(state), std::move(uid));
    Q_EMIT event(GameEvent{frame->type, frame->message});
    Q_EMIT changed();
}

void GameClient::onBinary(QWebSocket* socket)
{
    if (socket != m_channel || m_disposed)
        return;
    qCWarning(lcGame).noquote() << "[game] dropped a frame: binary";
}

void GameClient::send(const QByteArray& intent)
{
    // The status alone is not enough: the socket may have left the connected state before its
    // signal arrives. After an error on an open stream the reverse holds, with m_open still set
    // while the status blocks sending.
    if (m_disposed || m_connection != GameConnection::open || !m_channel || !m_open ||
        m_channel->state() != QAbstractSocket::ConnectedState)
        return;
    m_channel->sendTextMessage(QString::fromUtf8(intent));
}

// These only build a message and pass it on. Nothing local changes and nothing is queued, so an
// intent given while offline is lost, and its effect shows only once the server sends a new state.
void GameClient::sendLeave() { send(GameIntents::leave()); }
void GameClient::sendStart() { send(GameIntents::start()); }
void GameClient::sendStartWithSeats(int n) { send(GameIntents::startWithSeats(n)); }
void GameClient::sendConfigureSeats(int n) { send(GameIntents::configureSeats(n)); }
void GameClient::sendConfigure(int n, const QString& policy) { send(GameIntents::configure(n, policy)); }
void GameClient::sendSit(int index) { send(GameIntents::sit(index)); }
void GameClient::sendPause() { send(GameIntents::pause()); }
void GameClient::sendResume() { send(GameIntents::resume()); }
void GameClient::sendEnd() { send(GameIntents::end()); }
void GameClient::sendKick(const QString& uid) { send(GameIntents::kick(uid)); }
void GameClient::sendBan(const QString& uid) { send(GameIntents::ban(uid)); }
void GameClient::sendWatch() { send(GameIntents::watch()); }
void GameClient::sendJoinTeam(const QString& team) { send(GameIntents::joinTeam(team)); }
void GameClient::sendPick(int cell) { send(GameIntents::pick(cell)); }
void GameClient::sendRoll() { send(GameIntents::roll()); }
void GameClient::sendMove(int piece) { send(GameIntents::move(piece)); }
void GameClient::sendDraw(const QString& from) { send(GameIntents::draw(from)); }
void GameClient::sendDiscard(const QString& card) { send(GameIntents::discard(card)); }
void GameClient::sendMeld(const QList<QStringList>& melds) { send(GameIntents::meld(melds)); }
void GameClient::sendLayoff(const QJsonValue& meldId, const QStringList& cards)
{
    send(GameIntents::layoff(meldId, cards));
}
void GameClient::sendSwapJoker(const QJsonValue& meldId, const QString& card)
{
    send(GameIntents::swapJoker(meldId, card));
}
void GameClient::sendUndoFire() { send(GameIntents::undoFire()); }

}  // namespace kv::games
