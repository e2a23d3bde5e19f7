#include "room/sfu/net/NetRoom.h"

#include "room/sfu/Completion.h"
#include "room/sfu/SfuError.h"
#include "room/sfu/SfuLog.h"
#include "room/sfu/net/NetLocalParticipant.h"
#include "room/sfu/net/SignalFrame.h"

#include <QNetworkRequest>
#include <QPointer>
#include <QUrlQuery>
#include <QUuid>
#include <QWebSocket>

#include <utility>

namespace kv::room::sfu {

namespace {
using namespace std::chrono_literals;

// A lossy packet is dropped rather than queued behind this much unsent data.
constexpr qint64 kLossyBacklog = 512 * 1024;
// A byte stream waits for the socket to drain below this before its next chunk.
constexpr qint64 kStreamBacklog = 256 * 1024;
constexpr auto kStallLimit = 30s;
// A polite close waits this long for the server before the socket is dropped.
constexpr auto kCloseGrace = 2s;
// The server's close code for a token it does not accept.
constexpr auto kCloseRefused = QWebSocketProtocol::CloseCode(4001);
}  // namespace

NetRoom::NetRoom(RoomOptions options, QObject* parent) : ReconnectingRoom(std::move(options), parent)
{
    QObject::connect(&m_pingTimer, &QTimer::timeout, this, &NetRoom::onPingTick);
}

NetRoom::~NetRoom() { dispose(); }

std::optional<QUrl> NetRoom::signalUrl(const QUrl& sfuUrl, const QString& token, bool reconnect)
{
    if (!sfuUrl.isValid() || sfuUrl.host().isEmpty())
        return std::nullopt;
    QUrl u = sfuUrl;
    const QString scheme = u.scheme().toLower();
    if (scheme == QLatin1String("http"))
        u.setScheme(QStringLiteral("ws"));
    else if (scheme == QLatin1String("https"))
        u.setScheme(QStringLiteral("wss"));
    else if (scheme != QLatin1String("ws") && scheme != QLatin1String("wss"))
        return std::nullopt;
    u.setFragment(QString());
    QString path = u.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    u.setPath(path + QStringLiteral("/rtc"));
    QUrlQuery kept(u);
    kept.removeAllQueryItems(QStringLiteral("access_token"));
    kept.removeAllQueryItems(QStringLiteral("reconnect"));
    QString query = kept.query(QUrl::FullyEncoded);
    if (!query.isEmpty())
        query += QLatin1Char('&');
    query += QStringLiteral("access_token=") + QString::fromLatin1(QUrl::toPercentEncoding(token));
    if (reconnect)
        query += QStringLiteral("&reconnect=1");
    u.setQuery(query, QUrl::StrictMode);
    return u;
}

std::optional<QString> NetRoom::checkUrl(const QUrl& url) const
{
    if (!signalUrl(url, QString(), false))
        return QStringLiteral("the SFU URL is not a ws, wss, http or https address");
    return std::nullopt;
}

LocalParticipant* NetRoom::makeLocalParticipant(const ParticipantInfo& me)
{
    return new NetLocalParticipant(*this, me.identity, me.name, me.metadata);
}

void NetRoom::openTransport(bool rejoin)
{
    closeTransport(false);
    m_leaveReason.reset();
    m_socketError.clear();
    auto* socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    m_socket = socket;
    socket->setMaxAllowedIncomingMessageSize(quint64(limits::maxFrameBytes));
    socket->setMaxAllowedIncomingFrameSize(quint64(limits::maxFrameBytes));
    QObject::connect(socket, &QWebSocket::textMessageReceived, this, &NetRoom::onSocketText);
    QObject::connect(socket, &QWebSocket::disconnected, this, &NetRoom::onSocketClosed);
    QObject::connect(socket, &QWebSocket::bytesWritten, this, &NetRoom::onBytesWritten);
    QObject::connect(socket, &QWebSocket::pong, this, [this] { m_lastPong.restart(); });
    QObject::connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
                     [this, socket](QAbstractSocket::SocketError) { m_socketError = socket->errorString(); });
    QObject::connect(socket, &QWebSocket::binaryMessageReceived, this,
                     [] { qCWarning(lcSfu).noquote() << "[sfu] binary signal frame dropped"; });
    socket->open(QNetworkRequest(*signalUrl(url(), token(), rejoin)));
}

void NetRoom::closeTransport(bool sayGoodbye)
{
    m_pingTimer.stop();
    QWebSocket* socket = std::exchange(m_socket, nullptr);
    if (!socket)
        return;
    QObject::disconnect(socket, nullptr, this, nullptr);
    if (sayGoodbye && socket->state() == QAbstractSocket::ConnectedState) {
        socket->sendTextMessage(QString::fromUtf8(SignalFrame::leaveFrame()));
        socket->close();
        QObject::connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(kCloseGrace, socket, &QObject::deleteLater);
        return;
    }
    // Not at once: this may run inside one of the socket's own signals.
    QMetaObject::invokeMethod(socket, &QWebSocket::abort, Qt::QueuedConnection);
    socket->deleteLater();
}

void NetRoom::connectionReset(const QString& why)
{
    m_streams.failAll(why);
    for (const auto& w : std::exchange(m_writers, {}))
        w->fail(why);
}

void NetRoom::onSocketText(const QString& message)
{
    QString why;
    auto frame = SignalFrame::parse(message.toUtf8(), &why);
    if (!frame) {
        qCWarning(lcSfu).noquote() << "[sfu] signal frame dropped:" << why;
        return;
    }
    handleFrame(*frame);
}

void NetRoom::handleFrame(SignalFrame& frame)
{
    using Type = SignalFrame::Type;
    if (frame.type == Type::leave) {
        m_leaveReason = frame.reason;
        if (isJoined()) {
            sessionEnded(frame.reason);
        } else {
            attemptFailed(QStringLiteral("the server refused the join (%1)")
                              .arg(frame.message.isEmpty() ? core::enumText(frame.reason) : frame.message),
                          true);
        }
        return;
    }
    if (!isJoined()) {
        if (frame.type != Type::join) {
            qCWarning(lcSfu).noquote() << "[sfu] signal frame before the join dropped";
            return;
        }
        ++m_epoch;
        m_lastPong.restart();
        m_pingTimer.start(options().pingInterval);
        joined(JoinInfo{frame.room, frame.participant, frame.participants});
        return;
    }
    switch (frame.type) {
    case Type::participantJoined:
        remoteJoined(frame.participant);
        return;
    case Type::participantUpdated:
        participantUpdated(frame.participant);
        return;
    case Type::participantLeft:
        m_streams.failSender(frame.identity, QStringLiteral("byte stream: the sender left"));
        remoteLeft(frame.identity);
        return;
    case Type::data:
        deliverData(frame.sender, frame.bytes);
        return;
    case Type::streamHeader:
        if (knownSender(frame.sender, "byte stream"))
            m_streams.header(frame.sender, frame.stream, byteStreamHandler(frame.stream.topic));
        return;
    case Type::streamChunk:
        m_streams.chunk(frame.sender, frame.stream.id, frame.bytes);
        return;
    case Type::streamEnd:
        m_streams.end(frame.sender, frame.stream.id, frame.error);
        return;
    case Type::join:
        qCWarning(lcSfu).noquote() << "[sfu] second join frame dropped";
        return;
    case Type::leave:
        return;
    }
}

void NetRoom::onSocketClosed()
{
    if (!isJoined()) {
        const bool refused = m_socket && m_socket->closeCode() == kCloseRefused;
        QString why = m_socketError;
        if (refused)
            why = QStringLiteral("the server refused the token");
        else if (why.isEmpty())
            why = QStringLiteral("the server closed the connection");
        attemptFailed(why, refused);
        return;
    }
    if (m_leaveReason)
        sessionEnded(*m_leaveReason);
    else
        connectionLost();
}

void NetRoom::onPingTick()
{
    if (!isJoined() || !m_socket)
        return;
    if (m_lastPong.elapsed() > (options().pingInterval + options().pingTimeout).count()) {
        qCWarning(lcSfu).noquote() << "[sfu] no answer to pings from" << where();
        m_socket->abort();
        return;
    }
    m_socket->ping();
}

void NetRoom::onBytesWritten()
{
    if (m_writers.empty() || (m_socket && m_socket->bytesToWrite() > kStreamBacklog))
        return;
    for (const auto& w : std::exchange(m_writers, {}))
        w->succeed();
}

QCoro::Task<> NetRoom::sendData(QByteArray payload, bool reliable, QStringList destinations)
{
    if (!isJoined() || !m_socket)
        throw SfuError(QStringLiteral("publishData: not connected"));
    if (payload.size() > limits::maxPacketBytes)
        throw SfuError(QStringLiteral("publishData: a packet of %1 bytes is larger than %2")
                           .arg(payload.size())
                           .arg(limits::maxPacketBytes));
    const QByteArray frame = SignalFrame::dataFrame(payload, reliable, destinations);
    // The server closes a connection that sends more in one frame.
    if (frame.size() > limits::maxFrameBytes)
        throw SfuError(QStringLiteral("publishData: too many destinations"));
    // Lossy delivery may lose packets under load rather than queue them.
    if (!reliable && m_socket->bytesToWrite() > kLossyBacklog)
        co_return;
    m_socket->sendTextMessage(QString::fromUtf8(frame));
}

QCoro::Task<> NetRoom::sendStream(QByteArray data, ByteStreamOptions options)
{
    if (!isJoined() || !m_socket)
        throw SfuError(QStringLiteral("sendByteStream: not connected"));
    if (data.size() > limits::maxStreamBytes)
        throw SfuError(QStringLiteral("sendByteStream: %1 bytes is more than %2")
                           .arg(data.size())
                           .arg(limits::maxStreamBytes));
    const QPointer<NetRoom> self(this);
    const quint64 epoch = m_epoch;
    const auto lost = [&self, epoch] {
        return !self || !self->m_socket || !self->isJoined() || self->m_epoch != epoch;
    };
    ByteStreamInfo info;
    info.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    info.topic = options.topic;
    info.name = options.name;
    info.mimeType = options.mimeType;
    info.attributes = options.attributes;
    info.totalSize = data.size();
    const QByteArray header = SignalFrame::streamHeaderFrame(info, options.destinationIdentities);
    if (header.size() > limits::maxFrameBytes)
        throw SfuError(QStringLiteral("sendByteStream: the attributes and destinations are too large"));
    m_socket->sendTextMessage(QString::fromUtf8(header));
    for (qsizetype offset = 0; offset < data.size(); offset += limits::streamChunkBytes) {
        while (!lost() && self->m_socket->bytesToWrite() > kStreamBacklog) {
            auto writable = std::make_shared<Completion>();
            self->m_writers.push_back(writable);
            co_await Completion::wait(writable, kStallLimit,
                                      QStringLiteral("byte stream: the connection stalled"));
        }
        if (lost())
            throw SfuError(QStringLiteral("byte stream: the connection was lost"));
        self->m_socket->sendTextMessage(QString::fromUtf8(
            SignalFrame::streamChunkFrame(info.id, data.mid(offset, limits::streamChunkBytes))));
    }
    self->m_socket->sendTextMessage(QString::fromUtf8(SignalFrame::streamEndFrame(info.id)));
}

}  // namespace kv::room::sfu
