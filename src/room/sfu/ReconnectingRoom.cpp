/*
 * Drives a room through connecting, connected, reconnecting and disconnected while a derived
 * transport opens and closes the actual connection. connect() and the retry timer both go through
 * startAttempt(), whose outcome comes back as joined() or attemptFailed(); a lost connection
 * enters beginReconnect(), and finish() ends a session. m_joined gates much of what the transport
 * reports, and m_connectDone carries the outcome to the coroutine waiting in connect(). Slots may
 * disconnect or dispose the room in the middle of a step, so beginReconnect() checks the state
 * again after its signals.
 */
#include "room/sfu/ReconnectingRoom.h"

#include "room/sfu/Completion.h"
#include "room/sfu/LocalParticipant.h"
#include "room/sfu/RemoteParticipant.h"
#include "room/sfu/SfuError.h"
#include "room/sfu/SfuLog.h"

#include <utility>

namespace kv::room::sfu {

ReconnectingRoom::ReconnectingRoom(RoomOptions options, QObject* parent) : Room(std::move(options), parent)
{
    m_attemptTimer.setSingleShot(true);
    m_retryTimer.setSingleShot(true);
    // A timeout counts as a failure but not as a refusal, so a reconnecting room tries again.
    QObject::connect(&m_attemptTimer, &QTimer::timeout, this,
                     [this] { attemptFailed(QStringLiteral("no answer from the server in time"), false); });
    QObject::connect(&m_retryTimer, &QTimer::timeout, this, [this] {
        if (connectionState() == ConnectionState::reconnecting)
            startAttempt();
    });
}

// The derived transport has called dispose() in its own destructor by now.
ReconnectingRoom::~ReconnectingRoom() = default;

QString ReconnectingRoom::where() const
{
    // User info and fragment go too, since they can carry credentials as well as the query.
    return m_url.adjusted(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment).toString();
}

QCoro::Task<> ReconnectingRoom::connect(QUrl url, QString token)
{
    if (m_disposed)
        throw SfuError(QStringLiteral("connect: the room was disposed"));
    if (connectionState() != ConnectionState::disconnected)
        throw SfuError(QStringLiteral("connect: already connected or connecting"));
    if (const auto bad = checkUrl(url))
        throw SfuError(QStringLiteral("connect: ") + *bad);
    m_url = url;
    m_token = token;
    m_rejoin = false;
    m_attemptNo = 0;
    setConnectionState(ConnectionState::connecting);
    // The local copy keeps the outcome alive even if the attempt settles at once and m_connectDone
    // is emptied before the wait begins.
    auto done = std::make_shared<Completion>();
    m_connectDone = done;
    startAttempt();
    // Settled by the join, a failure, disconnect or dispose: never left hanging.
    co_await Completion::wait(done, std::chrono::milliseconds(-1), QString());
}

void ReconnectingRoom::startAttempt()
{
    m_joined = false;
    // Started before the transport opens, so an attempt that ends inside openTransport() can stop
    // the timer; started afterwards, it would fire on a finished attempt.
    m_attemptTimer.start(options().joinTimeout);
    openTransport(m_rejoin);
}

void ReconnectingRoom::joined(const JoinInfo& info, const std::function<void()>& beforeConnected)
{
    // Drops a second answer to the same attempt and one that comes after a disconnect or dispose.
    if (m_joined || m_disposed ||
        (connectionState() != ConnectionState::connecting && connectionState() != ConnectionState::reconnecting))
        return;
    m_attemptTimer.stop();
    m_joined = true;
    setName(info.room);
    // With an unchanged identity the object is updated in place, so pointers to it and its
    // publications survive a reconnection.
    if (auto* local = localParticipant(); local && local->identity() == info.me.identity) {
        local->setName(info.me.name);
        local->setMetadata(info.me.metadata);
    } else {
        setLocalParticipant(makeLocalParticipant(info.me));
    }
    clearRemotes(false);
    for (const auto& p : info.others) {
        // Skips this client's own entry and repeated identities, keeping one object per remote
        // identity.
        if (p.identity == info.me.identity || remoteParticipant(p.identity))
            continue;
        addRemote(new RemoteParticipant(p.identity, p.name, p.metadata));
    }
    const bool rejoined = std::exchange(m_rejoin, false);
    m_attemptNo = 0;
    // The order is fixed: participants are in place, the state changes, beforeConnected runs,
    // connected is raised, and only then does connect() complete.
    setConnectionState(ConnectionState::connected);
    qCInfo(lcSfu).noquote() << "[sfu]" << (rejoined ? "rejoined" : "joined") << "room" << info.room << "at"
                            << where() << "with" << remoteParticipants().size() << "others";
    if (beforeConnected)
        beforeConnected();
    Q_EMIT connected();
    // Empty after a rejoin, because the first join already took it.
    if (auto done = std::exchange(m_connectDone, nullptr))
        done->succeed();
}

void ReconnectingRoom::attemptFailed(const QString& why, bool refused)
{
    if (m_disposed)
        return;
    m_attemptTimer.stop();
    closeTransport(false);
    m_joined = false;
    // A first connect gets one attempt only: its failure goes to the waiter of connect(), with no
    // disconnected signal.
    if (connectionState() == ConnectionState::connecting) {
        qCWarning(lcSfu).noquote() << "[sfu] connect to" << where() << "failed:" << why;
        setConnectionState(ConnectionState::disconnected);
        if (auto done = std::exchange(m_connectDone, nullptr))
            done->fail(QStringLiteral("connect: ") + why);
        return;
    }
    if (connectionState() != ConnectionState::reconnecting)
        return;
    ++m_attemptNo;
    qCWarning(lcSfu).noquote() << "[sfu] reconnect attempt" << m_attemptNo << "to" << where() << "failed:" << why;
    // A refusal ends reconnecting at once, whatever number of attempts is left.
    if (refused) {
        finish(DisconnectReason::joinFailure);
        return;
    }
    // With attempts set to 3, failures 1 and 2 schedule retries after delayBefore(1) and
    // delayBefore(2), and failure 3 ends the session.
    if (m_attemptNo >= options().reconnect.attempts) {
        finish(DisconnectReason::reconnectAttemptsExceeded);
        return;
    }
    m_retryTimer.start(options().reconnect.delayBefore(m_attemptNo));
}

void ReconnectingRoom::connectionLost()
{
    // Before the join m_joined is false, so a connection that breaks during an attempt must be
    // reported through attemptFailed().
    if (m_disposed || !m_joined)
        return;
    beginReconnect();
}

void ReconnectingRoom::sessionEnded(DisconnectReason reason)
{
    if (m_disposed || !m_joined)
        return;
    qCInfo(lcSfu).noquote() << "[sfu] the server ended the session:" << core::enumText(reason);
    finish(reason);
}

void ReconnectingRoom::beginReconnect()
{
    qCWarning(lcSfu).noquote() << "[sfu] connection to" << where() << "lost; reconnecting";
    closeTransport(false);
    m_joined = false;
    connectionReset(QStringLiteral("byte stream: the connection was lost"));
    setConnectionState(ConnectionState::reconnecting);
    Q_EMIT reconnecting();
    // A slot may have disconnected or disposed the room; going on would arm the retry timer for a
    // session that is over.
    if (m_disposed || connectionState() != ConnectionState::reconnecting)
        return;
    clearRemotes(true);
    // The participantDisconnected slots can do the same, hence the second check.
    if (m_disposed || connectionState() != ConnectionState::reconnecting)
        return;
    m_rejoin = true;
    m_attemptNo = 0;
    // Even the first attempt waits, for delayBefore(0); later waits use the count of failed
    // attempts.
    m_retryTimer.start(options().reconnect.delayBefore(0));
}

void ReconnectingRoom::finish(DisconnectReason reason)
{
    m_attemptTimer.stop();
    m_retryTimer.stop();
    // Only a leave the client asked for says goodbye to the server.
    closeTransport(reason == DisconnectReason::clientInitiated);
    m_joined = false;
    m_rejoin = false;
    connectionReset(QStringLiteral("byte stream: the room was disconnected"));
    // Silent: the end of the session is announced by disconnected alone, raised last when the
    // state is already disconnected.
    clearRemotes(false);
    setActiveSpeakers({}, false);
    setConnectionState(ConnectionState::disconnected);
    qCInfo(lcSfu).noquote() << "[sfu] disconnected from" << where() << core::enumText(reason);
    Q_EMIT disconnected(reason);
}

QCoro::Task<> ReconnectingRoom::disconnect()
{
    if (m_disposed)
        co_return;
    switch (connectionState()) {
    case ConnectionState::disconnected:
        co_return;
    case ConnectionState::connecting:
        m_attemptTimer.stop();
        closeTransport(false);
        setConnectionState(ConnectionState::disconnected);
        // Nothing was joined yet, so the waiter of connect() gets an error and no disconnected
        // signal is raised.
        if (auto done = std::exchange(m_connectDone, nullptr))
            done->fail(QStringLiteral("connect: cancelled by disconnect"));
        co_return;
    case ConnectionState::connected:
    case ConnectionState::reconnecting:
        finish(DisconnectReason::clientInitiated);
        co_return;
    }
}

void ReconnectingRoom::dispose()
{
    if (m_disposed)
        return;
    // Set before the transport closes, so reports it makes while closing are ignored.
    m_disposed = true;
    // Silences this room's own signals from here on, including the state change below. The
    // Completion is a separate object, so the waiter of connect() still resumes.
    blockSignals(true);
    m_attemptTimer.stop();
    m_retryTimer.stop();
    closeTransport(false);
    m_joined = false;
    connectionReset(QStringLiteral("byte stream: the room was disposed"));
    if (auto done = std::exchange(m_connectDone, nullptr))
        done->fail(QStringLiteral("connect: the room was disposed"));
    clearRemotes(false);
    setActiveSpeakers({}, false);
    setConnectionState(ConnectionState::disconnected);
}

void ReconnectingRoom::remoteJoined(const ParticipantInfo& info)
{
    if (!m_joined)
        return;
    if (auto* local = localParticipant(); local && info.identity == local->identity())
        return;
    // A repeated announcement updates the known participant instead of adding a second one; only
    // changed metadata is signalled, not a changed name.
    if (auto* known = remoteParticipant(info.identity)) {
        known->setName(info.name);
        if (known->setMetadata(info.metadata))
            Q_EMIT participantMetadataChanged(known);
        return;
    }
    auto* joinedOne = new RemoteParticipant(info.identity, info.name, info.metadata);
    addRemote(joinedOne);
    Q_EMIT participantConnected(joinedOne);
}

void ReconnectingRoom::participantUpdated(const ParticipantInfo& info)
{
    if (!m_joined)
        return;
    // Finds the local participant too, so its metadata changes are signalled the same way.
    Participant* target = participant(info.identity);
    if (!target) {
        qCWarning(lcSfu).noquote() << "[sfu] update of an unknown participant dropped";
        return;
    }
    target->setName(info.name);
    if (target->setMetadata(info.metadata))
        Q_EMIT participantMetadataChanged(target);
}

void ReconnectingRoom::remoteLeft(const QString& identity)
{
    if (m_joined && remoteParticipant(identity))
        removeRemote(identity, true);
}

bool ReconnectingRoom::knownSender(const std::optional<QString>& sender, const char* what) const
{
    // No sender stands for the server itself.
    if (!sender)
        return true;
    if (remoteParticipant(*sender))
        return true;
    qCWarning(lcSfu).noquote() << "[sfu]" << what << "from an unknown participant dropped";
    return false;
}

void ReconnectingRoom::deliverData(const std::optional<QString>& sender, const QByteArray& bytes)
{
    if (!m_joined || !knownSender(sender, "packet"))
        return;
    // The lookup cannot give null for a named sender, as knownSender() just found it; null
    // therefore means the server.
    Q_EMIT dataReceived(bytes, sender ? remoteParticipant(*sender) : nullptr);
}

}  // namespace kv::room::sfu
