/*
 * Runs a room over a WebSocket for signalling and a media session for sound and picture. Text
 * frames are parsed and handed to handleFrame(): the join starts the pings and the media, and
 * later frames change members, tracks, data and byte streams. A remote track appears once its
 * publication is wanted and its pad has come from the media server. Each new transport first
 * closes the former one with its media. Coroutines hold weak pointers, since the room or the
 * session may go while they wait.
 */
#include "room/sfu/net/NetRoom.h"

#include "core/async/Spawn.h"
#include "room/sfu/Completion.h"
#include "room/sfu/RemoteParticipant.h"
#include "room/sfu/SfuError.h"
#include "room/sfu/SfuLog.h"
#include "room/sfu/media/MediaSession.h"
#include "room/sfu/media/SystemMediaDevices.h"
#include "room/sfu/net/NetLocalParticipant.h"
#include "room/sfu/net/NetPublication.h"
#include "room/sfu/net/NetTrack.h"
#include "room/sfu/net/SignalFrame.h"

#include <QCoreApplication>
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
// The limit of one wait for the socket to drain. Each wait in sendStream() starts it anew, so a
// slow transfer that keeps moving may take longer in total.
constexpr auto kStallLimit = 30s;
// A polite close waits this long for the server before the socket is dropped.
constexpr auto kCloseGrace = 2s;
// The server's close code for a token it does not accept.
constexpr auto kCloseRefused = QWebSocketProtocol::CloseCode(4001);
// The media server's join: first offers cost a certificate, so this is generous.
constexpr auto kMediaJoinLimit = 15s;

// Starts from fixed() and replaces the four switches the room's options have; the other fields
// keep the values of fixed().
media::AudioCaptureOptions toMedia(const AudioCaptureOptions& o)
{
    media::AudioCaptureOptions m = media::AudioCaptureOptions::fixed();
    m.echoCancellation = o.echoCancellation;
    m.noiseSuppression = o.noiseSuppression;
    m.autoGainControl = o.autoGainControl;
    m.highPassFilter = o.highPassFilter;
    return m;
}

// The capture options give the size, rate and bitrate of the capture, the publish options the
// limits for sending. The device is not part of the result: cameraSource() picks it.
media::CameraCaptureOptions toMedia(const CameraCaptureOptions& capture, const VideoPublishOptions& publish)
{
    media::CameraCaptureOptions m;
    m.width = capture.params.width;
    m.height = capture.params.height;
    m.frameRate = capture.params.maxFramerate;
    m.captureBitrate = capture.params.maxBitrate;
    m.publishBitrate = publish.maxBitrate;
    m.maxFrameRate = publish.maxFramerate;
    return m;
}

// Builds keys for two sets with different second parts: the mid for m_taken, as in "7/1", and the
// kind for m_padsSeen, as in "7/video".
QString streamKey(qint64 feed, const QString& what) { return QString::number(feed) + QLatin1Char('/') + what; }

// Settles a turn when the operation holding it ends, however it ends.
struct TurnGuard {
    std::shared_ptr<Completion> turn;
    ~TurnGuard()
    {
        if (!turn->isSettled())
            turn->succeed();
    }
};
}  // namespace

NetRoom::NetRoom(RoomOptions options, QObject* parent) : ReconnectingRoom(std::move(options), parent)
{
    QObject::connect(&m_pingTimer, &QTimer::timeout, this, &NetRoom::onPingTick);
}

NetRoom::~NetRoom()
{
    // Called here because virtual calls from the base destructor would no longer reach this class.
    // stopMedia() may then run a second time; with no session left it returns early.
    dispose();
    stopMedia();
}

// Turns the configured address into the signal address: http becomes ws, https becomes wss, and
// another scheme or a missing host gives no URL. The rest of the query is kept.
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
    // A WebSocket address must not carry a fragment.
    u.setFragment(QString());
    QString path = u.path();
    // "/sfu" and "/sfu/" both end up as "/sfu/rtc", and an empty path as "/rtc".
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    u.setPath(path + QStringLiteral("/rtc"));
    QUrlQuery kept(u);
    // Values for these two names in the configured URL are removed, so the token and flag given to
    // this call are the only ones sent.
    kept.removeAllQueryItems(QStringLiteral("access_token"));
    kept.removeAllQueryItems(QStringLiteral("reconnect"));
    QString query = kept.query(QUrl::FullyEncoded);
    if (!query.isEmpty())
        query += QLatin1Char('&');
    // Encoded by hand because QUrlQuery leaves a plus sign as it is, which a server may read as a
    // space: "a+b" goes out as "a%2Bb".
    query += QStringLiteral("access_token=") + QString::fromLatin1(QUrl::toPercentEncoding(token));
    if (reconnect)
        query += QStringLiteral("&reconnect=1");
    u.setQuery(query, QUrl::StrictMode);
    return u;
}

std::optional<QString> NetRoom::checkUrl(const QUrl& url) const
{
    // Tests the form of the address only, so an empty token will do. openTransport() relies on a
    // URL that passes here, because it uses the result of signalUrl() directly.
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
    // The old socket goes without a goodbye. The leave reason and error text are cleared with it,
    // so onSocketClosed() judges the new attempt by its own facts.
    closeTransport(false);
    m_leaveReason.reset();
    m_socketError.clear();
    auto* socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    m_socket = socket;
    // Both limits are needed, because a message can be split over several frames.
    socket->setMaxAllowedIncomingMessageSize(quint64(limits::maxFrameBytes));
    socket->setMaxAllowedIncomingFrameSize(quint64(limits::maxFrameBytes));
    QObject::connect(socket, &QWebSocket::textMessageReceived, this, &NetRoom::onSocketText);
    QObject::connect(socket, &QWebSocket::disconnected, this, &NetRoom::onSocketClosed);
    QObject::connect(socket, &QWebSocket::bytesWritten, this, &NetRoom::onBytesWritten);
    QObject::connect(socket, &QWebSocket::pong, this, [this] { m_lastPong.restart(); });
    // The text is only remembered here; onSocketClosed() reports it if the connection ends before
    // the join.
    QObject::connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
                     [this, socket](QAbstractSocket::SocketError) { m_socketError = socket->errorString(); });
    QObject::connect(socket, &QWebSocket::binaryMessageReceived, this,
                     [] { qCWarning(lcSfu).noquote() << "[sfu] binary signal frame dropped"; });
    socket->open(QNetworkRequest(*signalUrl(url(), token(), rejoin)));
}

void NetRoom::closeTransport(bool sayGoodbye)
{
    m_pingTimer.stop();
    stopMedia();
    QWebSocket* socket = std::exchange(m_socket, nullptr);
    if (!socket)
        return;
    // Cut off from the room first, so that closing on purpose does not reach onSocketClosed() and
    // count as a lost connection.
    QObject::disconnect(socket, nullptr, this, nullptr);
    if (sayGoodbye && socket->state() == QAbstractSocket::ConnectedState) {
        socket->sendTextMessage(QString::fromUtf8(SignalFrame::leaveFrame()));
        socket->close();
        // The socket now lives on without the room and deletes itself when the close is done, or
        // after the grace time if the server never answers. It is the timer's context too, so the
        // timer goes with it.
        QObject::connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(kCloseGrace, socket, &QObject::deleteLater);
        return;
    }
    // Not at once: this may run inside one of the socket's own signals.
    QMetaObject::invokeMethod(socket, &QWebSocket::abort, Qt::QueuedConnection);
    // Posted after the abort, so the abort still runs on a live socket.
    socket->deleteLater();
}

// Wakes the senders waiting in sendStream() with an error at once, so they need not sit out the
// stall limit on a connection that is gone.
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
    // Handled before the join check because a leave counts in both states: before the join it
    // refuses the attempt, afterwards it ends the session. The stored reason lets onSocketClosed()
    // tell an announced end from a lost connection.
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
        // Marks a new connection. sendStream() compares the number, so a transfer begun before a
        // reconnection fails and does not go on in the middle on the new socket.
        ++m_epoch;
        // Counted from the join, so the first tick does not measure from a pong of the previous
        // connection.
        m_lastPong.restart();
        m_pingTimer.start(options().pingInterval);
        // Media starts before the members are added, because addRemoteTrack() subscribes only if
        // m_media is set. The session may still be joining then; readyMedia() waits for it.
        if (frame.media)
            startMedia(*frame.media, frame.participant.identity);
        const QList<ParticipantInfo> others = frame.participants;
        joined(JoinInfo{frame.room, frame.participant, frame.participants}, [this, others] {
            // Tracks that were there before the join are added without a trackPublished signal,
            // unlike those of members who come later.
            for (const ParticipantInfo& p : others) {
                if (auto* remote = remoteParticipant(p.identity))
                    for (const TrackInfo& t : p.tracks)
                        addRemoteTrack(remote, t, false);
            }
        });
        return;
    }
    switch (frame.type) {
    case Type::participantJoined:
        remoteJoined(frame.participant);
        // Looked up, not assumed: if the room holds no such participant, its tracks have no place
        // to go and are skipped.
        if (auto* remote = remoteParticipant(frame.participant.identity))
            for (const TrackInfo& t : frame.participant.tracks)
                addRemoteTrack(remote, t, true);
        return;
    case Type::trackPublished:
    case Type::trackUnpublished:
    case Type::trackMuted:
        handleTrackFrame(frame);
        return;
    case Type::participantUpdated:
        participantUpdated(frame.participant);
        return;
    case Type::participantLeft:
        m_streams.failSender(frame.identity, QStringLiteral("byte stream: the sender left"));
        // Its tracks end before it goes, so nobody holds one past its participant.
        if (RemoteParticipant* gone = remoteParticipant(frame.identity))
            detachTracks(gone);
        remoteLeft(frame.identity);
        return;
    case Type::data:
        deliverData(frame.sender, frame.bytes);
        return;
    case Type::streamHeader:
        // Only the header checks the sender. A refused stream never gets a key in m_streams, so
        // its chunks and its end find nothing there.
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
        // The close code is looked at first, then the socket's own error, then a general text is
        // used. A refused token is also flagged to attemptFailed(), which tells it apart from a
        // plain connection failure.
        const bool refused = m_socket && m_socket->closeCode() == kCloseRefused;
        QString why = m_socketError;
        if (refused)
            why = QStringLiteral("the server refused the token");
        else if (why.isEmpty())
            why = QStringLiteral("the server closed the connection");
        attemptFailed(why, refused);
        return;
    }
    // After the join, a close that follows a leave frame ends the session for that reason; a close
    // without one counts as a lost connection.
    if (m_leaveReason)
        sessionEnded(*m_leaveReason);
    else
        connectionLost();
}

void NetRoom::onPingTick()
{
    if (!isJoined() || !m_socket)
        return;
    // The age is looked at on ticks only. With an interval of 10 s and a timeout of 5 s the limit
    // is 15 s: if the last pong came just after one tick, the next tick sees about 10 s and pings
    // again, and the one after sees about 20 s and gives up.
    if (m_lastPong.elapsed() > (options().pingInterval + options().pingTimeout).count()) {
        qCWarning(lcSfu).noquote() << "[sfu] no answer to pings from" << where();
        // Cleanup is left to the disconnected signal, which leads through onSocketClosed() to
        // connectionLost().
        m_socket->abort();
        return;
    }
    m_socket->ping();
}

void NetRoom::onBytesWritten()
{
    // Waiters are also let go when no socket is left; each then finds its connection lost. At
    // exactly the backlog limit they may write, which matches the test in sendStream().
    if (m_writers.empty() || (m_socket && m_socket->bytesToWrite() > kStreamBacklog))
        return;
    // The list is taken out before the loop because a woken sender may fill the socket again and
    // add a new waiter to m_writers.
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
    // The packet limit covers the payload alone. The frame limit needs the finished frame, since
    // the encoding and a long list of destinations add to its size.
    const QByteArray frame = SignalFrame::dataFrame(payload, reliable, destinations);
    // The server closes a connection that sends more in one frame.
    if (frame.size() > limits::maxFrameBytes)
        throw SfuError(QStringLiteral("publishData: too many destinations"));
    // Lossy delivery may lose packets under load rather than queue them.
    if (!reliable && m_socket->bytesToWrite() > kLossyBacklog)
        co_return;
    // The packet is only handed to the socket here; the end of the task does not mean that anyone
    // has received it.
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
    // True once the room, the socket or the join this transfer began under is gone. The epoch
    // catches a reconnection during a wait, when the other tests pass again although the new
    // connection never had this stream's header.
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
    // Built and measured before anything is sent, so a header that is too large leaves no
    // half-open stream at the receivers.
    const QByteArray header = SignalFrame::streamHeaderFrame(info, options.destinationIdentities);
    if (header.size() > limits::maxFrameBytes)
        throw SfuError(QStringLiteral("sendByteStream: the attributes and destinations are too large"));
    m_socket->sendTextMessage(QString::fromUtf8(header));
    // The last chunk may be shorter: at 4 bytes a chunk, 10 bytes go out as 4, 4 and 2. Empty data
    // skips the loop and sends just the header and the end.
    for (qsizetype offset = 0; offset < data.size(); offset += limits::streamChunkBytes) {
        // A loop and not a single test: one drain wakes all waiting streams, and another one may
        // have filled the socket again before this one runs.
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
    // Nothing has suspended since the last check, so the room and its socket are still there.
    self->m_socket->sendTextMessage(QString::fromUtf8(SignalFrame::streamEndFrame(info.id)));
}

// ---- media ----

void NetRoom::followDevices(media::SystemMediaDevices* devices)
{
    // Without this the former devices would go on changing m_setup. Passing null stops the
    // following but keeps the last microphone and playout for later sessions.
    if (m_devices)
        QObject::disconnect(m_devices, nullptr, this, nullptr);
    m_devices = devices;
    if (!devices)
        return;
    m_setup.microphone = devices->microphoneSource();
    m_setup.playout = devices->playoutSink();
    QObject::connect(devices, &media::SystemMediaDevices::audioInputChanged, this, [this] {
        m_setup.microphone = m_devices->microphoneSource();
        // A microphone not yet announced on this session needs no restart: setMicrophone() reads
        // the new source from m_setup when it runs.
        if (m_media && m_micAnnounced)
            m_media->restartMicrophone(m_setup.microphone);
    });
    QObject::connect(devices, &media::SystemMediaDevices::audioOutputChanged, this, [this] {
        m_setup.playout = m_devices->playoutSink();
        if (m_media)
            m_media->setPlayout(m_setup.playout);
    });
}

media::MediaSession* NetRoom::mediaSession() const
{
    return m_media;
}

// A notice that cannot go out now is dropped, not queued. After a reconnection startMedia()
// publishes the microphone and camera again.
void NetRoom::sendSignal(const QByteArray& frame)
{
    if (m_socket && isJoined())
        m_socket->sendTextMessage(QString::fromUtf8(frame));
}

void NetRoom::startMedia(const MediaServerInfo& info, const QString& identity)
{
    stopMedia();
    const QUrl url(info.url);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("ws") && scheme != QLatin1String("wss"))) {
        // A bad media address costs the room its sound and picture only; signalling, data and byte
        // streams go on.
        qCWarning(lcSfu).noquote() << "[sfu] media server address is not a ws or wss URL: the room has no media";
        return;
    }
    media::MediaSession::Config config;
    config.janusUrl = url;
    config.room = info.room;
    config.pin = info.pin;
    config.feed = info.feed;
    config.display = identity;
    config.playout = m_setup.playout;
    config.latencyMs = m_setup.latencyMs;
    auto* session = new media::MediaSession(config);
    m_media = session;
    m_mediaJoined = std::make_shared<Completion>();
    // Both sets describe the streams of one session. A key carried over would make
    // setSubscription() resume a stream that the new session never subscribed to. Clearing
    // m_micAnnounced likewise makes the microphone go out again with a full notice.
    m_taken.clear();
    m_padsSeen.clear();
    m_micAnnounced = false;
    QObject::connect(session, &media::MediaSession::remoteTrack, this, &NetRoom::onMediaTrack);
    QObject::connect(session, &media::MediaSession::activeSpeakersChanged, this, &NetRoom::onMediaSpeakers);
    // The session knows only feeds, so the publication is looked up for each picture. Pictures
    // that arrive while no track is attached are dropped.
    QObject::connect(session, &media::MediaSession::videoFrame, this, [this](qint64 feed, const QImage& frame) {
        if (auto* pub = remotePublication(feed, TrackKind::video); pub && pub->track())
            Q_EMIT pub->track()->videoFrame(frame);
    });
    QObject::connect(session, &media::MediaSession::failed, this,
                     [](const QString& why) { qCWarning(lcSfu).noquote() << "[sfu] media:" << why; });
    // The coroutine gets what it needs as parameters, which are copied into its frame. Captures
    // would live in the lambda object, and that is gone after this statement while the join is
    // still running.
    core::spawn([](QPointer<media::MediaSession> s, std::shared_ptr<Completion> done) -> QCoro::Task<> {
        try {
            co_await s->join();
            // stopMedia() may have failed the completion during the join, and it must be settled
            // only once.
            if (done->isSettled())
                co_return;
            if (s)
                done->succeed();
            else
                done->fail(QStringLiteral("the room's media ended"));
        } catch (const std::exception& e) {
            qCWarning(lcSfu).noquote() << "[sfu] media server join failed:" << e.what();
            if (!done->isSettled())
                done->fail(QString::fromUtf8(e.what()));
        }
    }(session, m_mediaJoined));
    // After a reconnection my microphone goes out again on the new session.
    if (m_micWanted && m_micPublication) {
        // The first join has no publication yet, so nothing is sent then; a microphone switched
        // off before the connection broke stays off.
        core::spawn([](QPointer<NetRoom> self, AudioCaptureOptions options) -> QCoro::Task<> {
            try {
                if (self)
                    co_await self->setMicrophone(true, options);
            } catch (const std::exception& e) {
                qCWarning(lcSfu).noquote() << "[sfu] microphone not published again:" << e.what();
            }
        }(this, m_micOptions));
    }
    // So does my camera.
    if (m_cameraPublication) {
        core::spawn([](QPointer<NetRoom> self) -> QCoro::Task<> {
            try {
                if (self)
                    co_await self->republishCamera();
            } catch (const std::exception& e) {
                qCWarning(lcSfu).noquote() << "[sfu] camera not published again:" << e.what();
            }
        }(this));
    }
}

// publishCamera() refuses a second camera, so after a reconnection this keeps the existing
// publication and its sid, starts the capture on the new session and announces it again.
QCoro::Task<> NetRoom::republishCamera()
{
    const QPointer<NetRoom> self(this);
    const QString what = QStringLiteral("camera publish");
    const QPointer<media::MediaSession> session = co_await readyMedia(what);
    if (!self || !session || !m_cameraPublication)
        co_return;
    const QPointer<NetTrack> camera = qobject_cast<NetTrack*>(m_cameraPublication->track());
    if (!camera)
        co_return;
    const media::CameraCaptureOptions limits = toMedia(camera->captureOptions, m_cameraLimits);
    const media::CaptureSource source = cameraSource(camera->captureOptions);
    co_await session->startCamera(source, limits);
    // The session was replaced during the start. The start of a newer one sets off its own
    // republishing, so this run has nothing left to do.
    if (!self || self->m_media != session)
        co_return;
    if (!m_cameraPublication || !camera) {
        // Stopped while it was starting again.
        co_await session->stopCamera();
        co_return;
    }
    sendSignal(SignalFrame::trackPublishedFrame(
        TrackInfo{camera->sid(), TrackKind::video, TrackSource::camera, false, 0, session->videoMid()}));
}

void NetRoom::detachTracks(RemoteParticipant* participant)
{
    for (Publication* each : participant->publications())
        if (auto* pub = qobject_cast<NetPublication*>(each))
            detachTrack(pub);
}

void NetRoom::stopMedia()
{
    // The media goes: every remote track with it.
    for (RemoteParticipant* p : remoteParticipants())
        detachTracks(p);
    // Wakes whoever waits in readyMedia() now, not at the end of the join limit.
    if (m_mediaJoined && !m_mediaJoined->isSettled())
        m_mediaJoined->fail(QStringLiteral("the room's media ended"));
    m_mediaJoined.reset();
    const QPointer<media::MediaSession> session = m_media;
    // Cleared before the leave begins: suspended operations compare m_media with the session they
    // started on and so learn that it is over.
    m_media = nullptr;
    if (!session)
        return;
    QObject::disconnect(session, nullptr, this, nullptr);
    // Until its leave ends the session belongs to the application: a process that ends first
    // still deletes it, which ends every request it has waiting.
    session->setParent(QCoreApplication::instance());
    // Leaving frees my feeds on the media server at once instead of at its session timeout.
    core::spawn([](QPointer<media::MediaSession> s) -> QCoro::Task<> {
        try {
            if (s)
                co_await s->leave();
        } catch (const std::exception& e) {
            qCInfo(lcSfu).noquote() << "[sfu] media leave:" << e.what();
        }
        // Reached after a failed leave too, so the session is deleted either way. It is tested
        // again because the application may have deleted it during the wait.
        if (s)
            s->deleteLater();
    }(session));
}

QCoro::Task<QPointer<media::MediaSession>> NetRoom::readyMedia(QString what)
{
    const QPointer<NetRoom> self(this);
    if (!m_media || !m_mediaJoined)
        throw SfuError(what + QStringLiteral(": this room has no media server"));
    // Local copies tie the result to the session in place at the call. If the media restarts
    // during the wait, the members already point to the next session, and this caller gets an
    // error, not a session it did not ask for.
    const std::shared_ptr<Completion> joined = m_mediaJoined;
    const QPointer<media::MediaSession> session = m_media;
    // A join that failed earlier is settled too; it is not waited for, and its error is thrown
    // below.
    if (!joined->isSettled()) {
        const QString late = what + QStringLiteral(": the media server did not answer");
        co_await Completion::wait(joined, kMediaJoinLimit, late);
    }
    if (!self || !session)
        throw SfuError(what + QStringLiteral(": the room's media ended"));
    if (joined->error())
        throw SfuError(what + QStringLiteral(": ") + *joined->error());
    co_return session;
}

bool NetRoom::microphoneEnabled() const
{
    // The publication outlives a session, so it proves nothing by itself: during a reconnection
    // the answer is false until the microphone is announced again.
    return m_media && m_micPublication && m_micAnnounced && !m_micPublication->isMuted();
}

QCoro::Task<> NetRoom::setMicrophone(bool on, AudioCaptureOptions options)
{
    const QPointer<NetRoom> self(this);
    // The wish is stored before anything can wait or throw, so a later reconnection follows the
    // latest request even if this call fails.
    m_micWanted = on;
    m_micOptions = options;
    // One switch at a time, in the order asked.
    const std::shared_ptr<Completion> previous = m_micTurn;
    // Calls form a chain. If A runs and B and C follow, B waits for A's turn and C for B's, since
    // each puts its own turn into m_micTurn before it waits. The guard settles the turn on every
    // way out; otherwise the calls behind it would never start.
    const TurnGuard mine{std::make_shared<Completion>()};
    m_micTurn = mine.turn;
    if (previous && !previous->isSettled()) {
        const QString never;
        co_await Completion::wait(previous, std::chrono::milliseconds(-1), never);
    }
    if (!self)
        throw SfuError(QStringLiteral("setMicrophoneEnabled: the room is gone"));
    const QString what = QStringLiteral("microphone");
    const QPointer<media::MediaSession> session = co_await readyMedia(what);
    if (!self || !session)
        throw SfuError(QStringLiteral("setMicrophoneEnabled: the room's media ended"));
    // Nothing goes out on this session yet, so there is nothing to switch off.
    if (!on && !m_micAnnounced)
        co_return;
    const media::AudioCaptureOptions processing = toMedia(options);
    // Read after the waits, so a device changed in the meantime is the one used.
    const media::CaptureSource source = m_setup.microphone;
    co_await session->setMicrophoneEnabled(on, processing, source);
    if (!self || self->m_media != session)
        throw SfuError(QStringLiteral("setMicrophoneEnabled: the room's media ended"));
    LocalParticipant* local = localParticipant();
    if (!local)
        co_return;
    // Made at the first use and kept over reconnections: the sid stays the same while the mid
    // comes from the current session.
    if (!m_micPublication) {
        const QString sid = QStringLiteral("TR_MIC_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        auto* pub = new Publication(Publication::Info{sid, QString(), TrackKind::audio, TrackSource::microphone, !on},
                                    local->identity(), false);
        pub->setTrack(new NetTrack(sid, TrackKind::audio, TrackSource::microphone, false, *this));
        pub->track()->setParent(pub);
        local->addPublication(pub);
        m_micPublication = pub;
    }
    Publication* pub = m_micPublication;
    // The first notice on a session carries the muted state itself, so no separate mute notice or
    // signal follows it.
    if (!m_micAnnounced) {
        m_micAnnounced = true;
        pub->setMuted(!on);
        sendSignal(SignalFrame::trackPublishedFrame(
            TrackInfo{pub->sid(), TrackKind::audio, TrackSource::microphone, !on, 0, session->audioMid()}));
        co_return;
    }
    // Already as asked: with on true and the publication not muted, both sides are false and
    // nothing is sent.
    if (pub->isMuted() == !on)
        co_return;
    pub->setMuted(!on);
    sendSignal(SignalFrame::trackMutedFrame(pub->sid(), !on));
    if (on)
        Q_EMIT trackUnmuted(local, pub);
    else
        Q_EMIT trackMuted(local, pub);
}

QCoro::Task<Publication*> NetRoom::publishCamera(NetTrack* track, VideoPublishOptions options)
{
    const QPointer<NetRoom> self(this);
    const QPointer<NetTrack> camera(track);
    const QString what = QStringLiteral("camera publish");
    const QPointer<media::MediaSession> session = co_await readyMedia(what);
    if (!self || !session || !camera)
        throw SfuError(QStringLiteral("publishVideoTrack: the room's media ended"));
    // Checked after the wait for the media server, so a camera published meanwhile counts as well.
    if (m_cameraPublication)
        throw SfuError(QStringLiteral("publishVideoTrack: a camera is already published"));
    const media::CameraCaptureOptions limits = toMedia(camera->captureOptions, options);
    const media::CaptureSource source = cameraSource(camera->captureOptions);
    // The capture starts before a publication exists, so a camera that fails to start leaves no
    // publication behind and nothing is announced.
    co_await session->startCamera(source, limits);
    if (!self || self->m_media != session || !camera)
        throw SfuError(QStringLiteral("publishVideoTrack: the room's media ended"));
    LocalParticipant* local = localParticipant();
    if (!local)
        throw SfuError(QStringLiteral("publishVideoTrack: not joined"));
    auto* pub = new Publication(
        Publication::Info{camera->sid(), QString(), TrackKind::video, TrackSource::camera, false}, local->identity(),
        false);
    pub->setTrack(camera);
    local->addPublication(pub);
    m_cameraPublication = pub;
    // Kept for republishCamera(), which has no caller to give it the limits again.
    m_cameraLimits = options;
    sendSignal(SignalFrame::trackPublishedFrame(
        TrackInfo{camera->sid(), TrackKind::video, TrackSource::camera, false, 0, session->videoMid()}));
    co_return pub;
}

bool NetRoom::hasMedia() const
{
    // True as soon as a session exists, even while its join is still running; operations wait for
    // the join in readyMedia().
    return m_media != nullptr;
}

QCoro::Task<> NetRoom::stopCamera(QString sid)
{
    if (!m_media)
        throw SfuError(QStringLiteral("unpublish: this room has no media server"));
    if (!m_cameraPublication || m_cameraPublication->sid() != sid)
        co_return;
    Publication* pub = m_cameraPublication;
    // Forgotten before the wait at the end, so a republishCamera() under way sees that the camera
    // was stopped and ends its capture again.
    m_cameraPublication = nullptr;
    if (auto* local = localParticipant())
        local->takePublication(sid);
    // The track is let go, not deleted with the publication: createCameraTrack() gave it to the
    // participant.
    pub->setTrack(nullptr);
    pub->deleteLater();
    sendSignal(SignalFrame::trackUnpublishedFrame(sid));
    const QPointer<media::MediaSession> session = m_media;
    if (session)
        co_await session->stopCamera();
}

// Gives the listed device when one is asked for and found. A device that is not listed falls back
// to the default with a warning, so an unplugged camera does not make publishing fail here.
media::CaptureSource NetRoom::cameraSource(const CameraCaptureOptions& options) const
{
    if (options.deviceId && m_devices) {
        if (auto listed = m_devices->cameraSource(*options.deviceId))
            return *listed;
        qCWarning(lcSfu).noquote() << "[sfu] the camera asked for is not listed: the default camera is used";
    }
    return m_setup.camera;
}

void NetRoom::restartCamera(const CameraCaptureOptions& options)
{
    // Another device; the capture limits stay those of the publication.
    if (m_media && m_cameraPublication)
        m_media->restartCamera(cameraSource(options));
}

void NetRoom::setFeedVolume(qint64 feed, double volume)
{
    if (m_media)
        m_media->setFeedVolume(feed, volume);
}

QCoro::Task<> NetRoom::setSubscription(NetPublication* publication, bool subscribed)
{
    const QPointer<NetRoom> self(this);
    const QPointer<NetPublication> pub(publication);
    // Set before the wait, because onMediaTrack() and overlapping calls go by this wish.
    pub->setWantsSubscription(subscribed);
    // The track ends at once, whether or not the media server answers the request below.
    if (!subscribed)
        detachTrack(pub);
    const QString what = subscribed ? QStringLiteral("subscribe") : QStringLiteral("unsubscribe");
    const QPointer<media::MediaSession> session = co_await readyMedia(what);
    if (!self || !session || !pub)
        co_return;
    // Only the latest wish counts when several overlap.
    if (pub->wantsSubscription() != subscribed)
        co_return;
    const qint64 feed = pub->feed();
    const QString mid = pub->mid();
    const QString key = streamKey(feed, mid);
    if (subscribed && !m_taken.contains(key)) {
        // First subscription of this stream in the session; the track itself comes later, when
        // onMediaTrack() reports the pad. The key goes in before the wait so that an overlapping
        // call does not subscribe a second time.
        m_taken.insert(key);
        try {
            co_await session->subscribeStream(feed, mid);
        } catch (...) {
            // Without this a failed first try would make the next one resume a stream that was
            // never subscribed.
            if (self)
                self->m_taken.remove(key);
            throw;
        }
        co_return;
    }
    co_await session->setStreamSubscribed(feed, mid, subscribed);
    // The wish or the track may have changed during the wait, so a track is attached only if it is
    // still wanted and none is there.
    if (!self || !pub || !subscribed || !pub->wantsSubscription() || pub->track())
        co_return;
    // Resumed: the stream's pad is there from the first time.
    if (m_padsSeen.contains(streamKey(feed, core::enumText(pub->kind()))))
        attachTrack(pub);
}

// A feed can carry both sound and picture, so the kind is needed as well. If a feed has several
// publications of one kind, the first one found is returned.
NetPublication* NetRoom::remotePublication(qint64 feed, TrackKind kind) const
{
    for (RemoteParticipant* p : remoteParticipants()) {
        for (Publication* each : p->publications()) {
            auto* pub = qobject_cast<NetPublication*>(each);
            if (pub && pub->feed() == feed && pub->kind() == kind)
                return pub;
        }
    }
    return nullptr;
}

void NetRoom::onMediaTrack(qint64 feed, const QString& kind)
{
    if (feed == 0)
        return;
    // Every kind other than "video" is taken as audio.
    const TrackKind k = kind == QLatin1String("video") ? TrackKind::video : TrackKind::audio;
    // Remembered even when no track is wanted now: a resumed stream does not report its pad again,
    // and setSubscription() looks here instead.
    m_padsSeen.insert(streamKey(feed, core::enumText(k)));
    NetPublication* pub = remotePublication(feed, k);
    if (pub && pub->wantsSubscription() && !pub->track())
        attachTrack(pub);
}

void NetRoom::attachTrack(NetPublication* publication)
{
    RemoteParticipant* participant = remoteParticipant(publication->participantIdentity());
    if (!participant)
        return;
    auto* track = new NetTrack(publication->sid(), publication->kind(), publication->source(), true, *this,
                               publication->feed());
    track->setParent(publication);
    // Set before the signal, so a listener finds the track on its publication. As a child of the
    // publication it cannot outlive it.
    publication->setTrack(track);
    // A new track plays at the full volume, whatever the last one of this feed had.
    if (publication->kind() == TrackKind::audio)
        setFeedVolume(publication->feed(), 1.0);
    Q_EMIT trackSubscribed(track, publication, participant);
}

void NetRoom::detachTrack(NetPublication* publication)
{
    Track* track = publication->track();
    if (!track)
        return;
    // Taken off before the signal, so a listener already sees the publication without a track. The
    // track itself is deleted later and stays usable during the signal.
    publication->setTrack(nullptr);
    RemoteParticipant* participant = remoteParticipant(publication->participantIdentity());
    if (participant && !isDisposed())
        Q_EMIT trackUnsubscribed(track, publication, participant);
    track->deleteLater();
}

void NetRoom::addRemoteTrack(RemoteParticipant* participant, const TrackInfo& info, bool announce)
{
    if (participant->publication(info.sid)) {
        qCWarning(lcSfu).noquote() << "[sfu] track notice for a track already known dropped";
        return;
    }
    auto* pub = new NetPublication(info, participant->identity(), *this);
    participant->addPublication(pub);
    if (announce)
        Q_EMIT trackPublished(pub, participant);
    // Left without a track until someone subscribes. A camera needs both switches: with
    // autoSubscribe on and autoSubscribeCameras off, a microphone is taken at once and a camera
    // waits.
    if (!options().autoSubscribe || !m_media ||
        (info.source == TrackSource::camera && !options().autoSubscribeCameras))
        return;
    // Runs on its own because frame handling cannot wait for the media server. A failure costs
    // this one subscription, not the connection.
    core::spawn([](QPointer<NetRoom> self, QPointer<NetPublication> p) -> QCoro::Task<> {
        try {
            if (self && p)
                co_await self->setSubscription(p, true);
        } catch (const std::exception& e) {
            qCWarning(lcSfu).noquote() << "[sfu] subscription failed:" << e.what();
        }
    }(this, pub));
}

void NetRoom::handleTrackFrame(const SignalFrame& frame)
{
    RemoteParticipant* participant = remoteParticipant(frame.identity);
    if (!participant) {
        qCWarning(lcSfu).noquote() << "[sfu] track notice for an unknown participant dropped";
        return;
    }
    if (frame.type == SignalFrame::Type::trackPublished) {
        addRemoteTrack(participant, frame.track, true);
        return;
    }
    // The sid is looked up within the named participant only, so a notice cannot touch a track of
    // another member.
    auto* pub = qobject_cast<NetPublication*>(participant->publication(frame.track.sid));
    if (!pub) {
        qCWarning(lcSfu).noquote() << "[sfu] track notice for an unknown track dropped";
        return;
    }
    if (frame.type == SignalFrame::Type::trackUnpublished) {
        // The order matters to listeners: the track ends first, then the publication leaves the
        // participant, then the signal tells of it. Deletion comes last and is deferred, so the
        // pointer in the signal is still good.
        detachTrack(pub);
        participant->takePublication(pub->sid());
        Q_EMIT trackUnpublished(pub, participant);
        pub->deleteLater();
        return;
    }
    // A repeated state is ignored, so listeners get one signal for each real change.
    if (pub->isMuted() == frame.track.muted)
        return;
    pub->setMuted(frame.track.muted);
    if (frame.track.muted)
        Q_EMIT trackMuted(participant, pub);
    else
        Q_EMIT trackUnmuted(participant, pub);
}

void NetRoom::onMediaSpeakers(const QList<qint64>& feeds)
{
    QList<Participant*> speakers;
    for (qint64 feed : feeds) {
        // My own feed has no remote publication, so it is recognised by the session's feed id and
        // stands for the local participant.
        if (m_media && feed == m_media->feedId()) {
            if (LocalParticipant* local = localParticipant())
                speakers.append(local);
            continue;
        }
        // A feed without a known audio publication is left out; the others keep the order the
        // media server gave.
        if (NetPublication* pub = remotePublication(feed, TrackKind::audio)) {
            if (RemoteParticipant* p = remoteParticipant(pub->participantIdentity()))
                speakers.append(p);
        }
    }
    setActiveSpeakers(speakers, true);
}

}  // namespace kv::room::sfu
