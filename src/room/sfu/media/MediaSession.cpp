/*
 * Runs a member's audio and video in a room over one Janus connection and two peers: the sender
 * offers and Janus answers, while for the receiver Janus offers and this side answers. join() has
 * to come first, because publishing needs its handle and subscribing its private id. Each peer has
 * a Link that holds back local candidates until its description is on the way. The table from
 * subscriber mid to feed turns what the receiver reports per mid into signals per feed. Most
 * coroutines watch the session through a QPointer, since it may be deleted while they wait.
 */
#include "room/sfu/media/MediaSession.h"

#include "core/async/Spawn.h"
#include "room/sfu/media/JanusClient.h"
#include "room/sfu/media/JanusError.h"
#include "room/sfu/media/MediaLog.h"
#include "room/sfu/media/WebRtcPeer.h"

#include <QAtomicInt>
#include <QPointer>

#include <qcoro/qcorosignal.h>

#include <utility>

namespace kv::room::sfu::media {

namespace {
// Shared by all sessions of the process, so that each gets its own probe name: kv-echo-0, then
// kv-echo-1. Only the uniqueness counts, so relaxed ordering is enough.
QAtomicInt probeCounter;
}  // namespace

MediaSession::MediaSession(Config config, QObject* parent)
    : QObject(parent), m_config(std::move(config)), m_janus(std::make_unique<JanusClient>())
{
    m_probeName = QStringLiteral("kv-echo-%1").arg(probeCounter.fetchAndAddRelaxed(1));
    // Both peers get the same probe name, which ties the sender's echo handling to the receiver's
    // playout. Only the receiver gets the playout and the receives flag.
    WebRtcPeer::Settings receive;
    receive.latencyMs = m_config.latencyMs;
    receive.echoProbeName = m_probeName;
    receive.playout = m_config.playout;
    receive.receives = true;
    receive.measurePlayout = m_config.measurePlayout;
    m_receiver = std::make_unique<WebRtcPeer>(receive);
    WebRtcPeer::Settings send;
    send.latencyMs = m_config.latencyMs;
    send.echoProbeName = m_probeName;
    m_sender = std::make_unique<WebRtcPeer>(send);
    wirePeer(m_sender.get(), &m_pub);
    wirePeer(m_receiver.get(), &m_sub);

    connect(m_receiver.get(), &WebRtcPeer::remoteLevel, this,
            [this](const QString& mid, double decoded, double output, qint64 us) {
                // The peer knows mids only. A level whose mid is not in the table has no feed to
                // go to and is dropped.
                const auto it = m_subStreams.constFind(mid);
                if (it == m_subStreams.cend())
                    return;
                m_lastLevelUs.insert(it->feed, us);
                Q_EMIT feedLevel(it->feed, decoded, output);
                onSpeaking(it->feed, decoded, us);
            });
    connect(m_sender.get(), &WebRtcPeer::localLevel, this, [this](double db, qint64 us) {
        Q_EMIT localLevel(db);
        // Before join() has an id the feed is 0, and speaking state must not be filed under 0; the
        // plain level is still reported.
        if (m_feed != 0)
            onSpeaking(m_feed, db, us);
    });
    connect(m_receiver.get(), &WebRtcPeer::remoteTrack, this, [this](const QString& mid, const QString& kind) {
        // The pad is remembered even when its mid has no feed yet, in which case the signal
        // carries feed 0. readSubStreams() uses the memory when the mid later changes hands.
        m_pads.insert(mid, kind);
        const auto it = m_subStreams.constFind(mid);
        Q_EMIT remoteTrack(it == m_subStreams.cend() ? 0 : it->feed, kind);
    });
    connect(m_receiver.get(), &WebRtcPeer::videoFrame, this, [this](const QString& mid, const QImage& frame) {
        const auto it = m_subStreams.constFind(mid);
        if (it != m_subStreams.cend())
            Q_EMIT videoFrame(it->feed, frame);
    });
    connect(m_receiver.get(), &WebRtcPeer::playoutPeak, this, &MediaSession::playoutPeak);
    for (WebRtcPeer* peer : {m_sender.get(), m_receiver.get()})
        connect(peer, &WebRtcPeer::failed, this, &MediaSession::failed);
    connect(m_janus.get(), &JanusClient::pluginEvent, this, &MediaSession::onPluginEvent);
    // Kept as a flag because the connection may come up before publishOffer() starts to wait for
    // it. Being connected here first, this slot also runs before a waiting publishOffer() wakes
    // and looks at the flag.
    connect(m_janus.get(), &JanusClient::webrtcUp, this, [this](qint64 handle) {
        if (handle == m_pub.handle)
            m_pubUp = true;
    });
    // Times are monotonic microseconds. With a last level at 1000000, a tick at 1400000 sees
    // 400000 and skips the feed; one at 1650000 sees 650000 and reports silence. Setting the
    // stored time to now spaces the repeats at least half a second apart, and feeding -200 dB to
    // the detector lets a paused speaker fall out of the active list.
    m_staleTimer.setInterval(250);
    connect(&m_staleTimer, &QTimer::timeout, this, [this] {
        const qint64 now = g_get_monotonic_time();
        for (auto it = m_lastLevelUs.begin(); it != m_lastLevelUs.end(); ++it) {
            if (now - it.value() < 500000)
                continue;
            it.value() = now;
            const qint64 feed = it.key();
            Q_EMIT feedLevel(feed, -200.0, -200.0);
            onSpeaking(feed, -200.0, now);
        }
    });
    m_staleTimer.start();
}

MediaSession::~MediaSession() = default;

// Both handlers only record what the peer found and leave it to flush() to decide whether it can
// go out yet. The link must be the one that belongs to this peer, or candidates would go to the
// wrong handle.
void MediaSession::wirePeer(WebRtcPeer* peer, Link* link)
{
    connect(peer, &WebRtcPeer::localCandidate, this, [this, link](int mline, const QString& candidate) {
        link->queued.append({mline, candidate});
        flush(link);
    });
    connect(peer, &WebRtcPeer::gatheringComplete, this, [this, link] {
        link->complete = true;
        flush(link);
    });
}

void MediaSession::flush(Link* link)
{
    // Nothing is lost by returning here: queue and completion mark stay in the link until a later
    // flush finds the description sent, a handle attached and the socket open.
    if (!link->described || link->handle == 0 || !m_janus->isConnected())
        return;
    const qint64 handle = link->handle;
    // The queue is emptied before the first send, so a flush that comes in meanwhile cannot send a
    // candidate twice. Pointer, handle and candidate are passed as parameters because a coroutine
    // copies those into its frame, while lambda captures would die with the lambda.
    for (const auto& [mline, candidate] : std::exchange(link->queued, {}))
        core::spawn([](QPointer<JanusClient> janus, qint64 h, int m, QString c) -> QCoro::Task<> {
            // No caller awaits a spawned task, so a failure ends here; a candidate that did not
            // get through is logged and the others still go.
            try {
                if (janus)
                    co_await janus->trickle(h, m, c);
            } catch (const std::exception& e) {
                qCInfo(lcMedia) << "[media] trickle:" << e.what();
            }
        }(m_janus.get(), handle, mline, candidate));
    // Comes after the candidates, as it tells Janus that no more will follow. Clearing the mark
    // first makes it go out once per gathering.
    if (link->complete) {
        link->complete = false;
        core::spawn([](QPointer<JanusClient> janus, qint64 h) -> QCoro::Task<> {
            try {
                if (janus)
                    co_await janus->trickleCompleted(h);
            } catch (const std::exception& e) {
                qCInfo(lcMedia) << "[media] trickle completed:" << e.what();
            }
        }(m_janus.get(), handle));
    }
}

QCoro::Task<> MediaSession::join()
{
    QPointer<MediaSession> self(this);
    co_await m_janus->connect(m_config.janusUrl);
    if (!self)
        co_return;
    m_pub.handle = co_await m_janus->attachVideoRoom();
    if (!self)
        co_return;
    QJsonObject body{{QStringLiteral("request"), QStringLiteral("join")},
                     {QStringLiteral("ptype"), QStringLiteral("publisher")},
                     {QStringLiteral("room"), m_config.room},
                     {QStringLiteral("pin"), m_config.pin},
                     {QStringLiteral("display"), m_config.display}};
    if (m_config.feed != 0)
        body.insert(QStringLiteral("id"), m_config.feed);
    const JanusEvent joined = co_await m_janus->message(m_pub.handle, body);
    if (!self)
        co_return;
    m_feed = joined.data.value(QStringLiteral("id")).toInteger();
    m_privateId = joined.data.value(QStringLiteral("private_id")).toInteger();
    // 0 stands for "not joined" throughout the class, so it cannot be accepted as an id. The
    // private id read above goes into the subscriber's join later.
    if (m_feed == 0)
        throw JanusError(QStringLiteral("join: no feed id"));
}

// One negotiation round for whatever the sender has now: offer, answer, apply. The first round
// uses "publish" and also waits for the connection; later ones use "configure" and end once the
// answer is applied.
QCoro::Task<> MediaSession::publishOffer()
{
    QPointer<MediaSession> self(this);
    const QString offer = co_await m_sender->createOffer();
    if (!self)
        co_return;
    QJsonObject body{{QStringLiteral("request"), m_published ? QStringLiteral("configure") : QStringLiteral("publish")}};
    // Set before the wait, so candidates found while Janus prepares its answer go out at once.
    // Those queued earlier leave with the flush below.
    m_pub.described = true;
    const JanusEvent answer = co_await m_janus->message(m_pub.handle, body, QStringLiteral("offer"), offer);
    if (!self)
        co_return;
    const bool first = !m_published;
    m_published = true;
    flush(&m_pub);
    if (answer.jsepType != QLatin1String("answer"))
        throw JanusError(QStringLiteral("publish: no answer"));
    co_await m_sender->applyAnswer(answer.sdp);
    if (!self || !first)
        co_return;
    // Others can take the feed only once its connection is up; the first publish ends there.
    while (!m_pubUp) {
        // The signal fires for any handle, so waking up proves nothing and the loop checks the
        // flag again, with a fresh ten seconds. An empty result means that the time ran out.
        const auto up = co_await qCoro(m_janus.get(), &JanusClient::webrtcUp, std::chrono::seconds(10));
        if (!self)
            co_return;
        if (!up)
            throw JanusError(QStringLiteral("TimeoutException: the feed's connection did not come up"));
    }
}

bool MediaSession::isMicrophoneEnabled() const
{
    return m_sender->hasMicrophone() && !m_sender->microphoneMuted();
}

// Switching off only mutes, so the stream stays negotiated and switching on again needs no offer.
// Source and options count only when the microphone is first added; later calls return before they
// are used.
QCoro::Task<> MediaSession::setMicrophoneEnabled(bool on, AudioCaptureOptions options, CaptureSource source)
{
    if (!on) {
        m_sender->setMicrophoneMuted(true);
        co_return;
    }
    m_sender->setMicrophoneMuted(false);
    if (m_sender->hasMicrophone())
        co_return;
    m_sender->addMicrophone(source, options);
    co_await publishOffer();
}

void MediaSession::restartMicrophone(const CaptureSource& source)
{
    m_sender->restartMicrophone(source);
}

void MediaSession::setPlayout(const PlayoutSink& sink)
{
    m_receiver->setPlayout(sink);
}

bool MediaSession::isCameraPublished() const
{
    return m_cameraOn;
}

QString MediaSession::audioMid() const
{
    return m_sender->audioMid();
}

QString MediaSession::videoMid() const
{
    return m_sender->videoMid();
}

QCoro::Task<> MediaSession::startCamera(CaptureSource source, CameraCaptureOptions options)
{
    QPointer<MediaSession> self(this);
    // The sender says whether its stream needs a new offer. If not, the stream exists already and
    // Janus is only told to pass it on again.
    const bool needsOffer = m_sender->startCamera(source, options);
    m_cameraOn = true;
    if (needsOffer) {
        co_await publishOffer();
        co_return;
    }
    // The key frame is needed because viewers cannot decode a resumed video from the middle of a
    // picture sequence.
    QJsonObject stream{{QStringLiteral("mid"), m_sender->videoMid()},
                       {QStringLiteral("send"), true},
                       {QStringLiteral("keyframe"), true}};
    QJsonObject body{{QStringLiteral("request"), QStringLiteral("configure")},
                     {QStringLiteral("streams"), QJsonArray{stream}}};
    co_await m_janus->message(m_pub.handle, body);
}

QCoro::Task<> MediaSession::stopCamera()
{
    if (!m_cameraOn)
        co_return;
    // Cleared before the wait, so a second call during it returns at once. The mid stays
    // negotiated with sending off, which is what startCamera() can later resume.
    m_cameraOn = false;
    m_sender->stopCamera();
    QJsonObject stream{{QStringLiteral("mid"), m_sender->videoMid()}, {QStringLiteral("send"), false}};
    QJsonObject body{{QStringLiteral("request"), QStringLiteral("configure")},
                     {QStringLiteral("streams"), QJsonArray{stream}}};
    co_await m_janus->message(m_pub.handle, body);
}

void MediaSession::restartCamera(const CaptureSource& source)
{
    m_sender->restartCamera(source);
}

// Attaches the subscriber handle on first use. It relies on subscribeStreams() holding m_subBusy,
// otherwise two callers could both see 0 and attach twice.
QCoro::Task<> MediaSession::ensureSubscriber()
{
    if (m_sub.handle != 0)
        co_return;
    m_sub.handle = co_await m_janus->attachVideoRoom();
}

void MediaSession::readSubStreams(const QJsonObject& data)
{
    const QJsonArray streams = data.value(QStringLiteral("streams")).toArray();
    // An event without a stream list says nothing about the streams, so the known table stays as
    // it is.
    if (streams.isEmpty())
        return;
    const QHash<QString, SubStream> before = std::exchange(m_subStreams, {});
    for (const QJsonValue& v : streams) {
        const QJsonObject s = v.toObject();
        // A stream without the "active" field counts as active. Inactive ones and those without a
        // feed id are left out, so their mids no longer lead to a feed.
        if (!s.value(QStringLiteral("active")).toBool(true))
            continue;
        SubStream sub{s.value(QStringLiteral("feed_id")).toInteger(), s.value(QStringLiteral("feed_mid")).toString(),
                      s.value(QStringLiteral("type")).toString()};
        if (sub.feed != 0)
            m_subStreams.insert(s.value(QStringLiteral("mid")).toString(), sub);
    }
    // Janus gives a new stream the m-line of one that went: its pad is there already and no
    // new one will come, so the new feed's track is announced here.
    for (auto it = m_subStreams.cbegin(); it != m_subStreams.cend(); ++it) {
        // Say mid "1" has an audio pad and carried feed 7, and the new list gives it to feed 9:
        // the pad is known and the feeds differ, so feed 9 is announced as "audio". A mid without
        // a pad is skipped, as its pad will announce it.
        const auto pad = m_pads.constFind(it.key());
        const auto old = before.constFind(it.key());
        if (pad != m_pads.cend() && (old == before.cend() || old->feed != it->feed || old->feedMid != it->feedMid))
            Q_EMIT remoteTrack(it->feed, *pad);
    }
}

QCoro::Task<> MediaSession::answerSubscriberOffer(JanusEvent event)
{
    QPointer<MediaSession> self(this);
    // The table has to be read before the offer is answered, so that pads appearing afterwards
    // already find their feed.
    readSubStreams(event.data);
    const QString answer = co_await m_receiver->answerOffer(event.sdp);
    if (!self)
        co_return;
    m_sub.described = true;
    QJsonObject body{{QStringLiteral("request"), QStringLiteral("start")}};
    co_await m_janus->message(m_sub.handle, body, QStringLiteral("answer"), answer);
    if (!self)
        co_return;
    flush(&m_sub);
}

// Changes the subscription, one caller at a time, since each change is a full exchange of offer
// and answer on the same handle. The first call joins as a subscriber, later ones add to that
// connection.
QCoro::Task<> MediaSession::subscribeStreams(QJsonArray streams)
{
    QPointer<MediaSession> self(this);
    // A loop, because one signal wakes all waiters and the first to run takes the turn; the rest
    // must see the flag set and wait again.
    while (m_subBusy) {
        co_await qCoro(this, &MediaSession::subscriberIdle);
        if (!self)
            co_return;
    }
    m_subBusy = true;
    try {
        co_await ensureSubscriber();
        if (!self)
            co_return;
        JanusEvent offer;
        if (!m_sub.described) {
            QJsonObject body{{QStringLiteral("request"), QStringLiteral("join")},
                             {QStringLiteral("ptype"), QStringLiteral("subscriber")},
                             {QStringLiteral("room"), m_config.room},
                             {QStringLiteral("pin"), m_config.pin},
                             {QStringLiteral("private_id"), m_privateId},
                             {QStringLiteral("streams"), streams}};
            offer = co_await m_janus->message(m_sub.handle, body);
        } else {
            QJsonObject body{{QStringLiteral("request"), QStringLiteral("subscribe")},
                             {QStringLiteral("streams"), streams}};
            offer = co_await m_janus->message(m_sub.handle, body);
        }
        if (!self)
            co_return;
        // Without an offer in the reply there is nothing to negotiate, and the turn simply ends.
        if (offer.jsepType == QLatin1String("offer"))
            co_await answerSubscriberOffer(offer);
    } catch (...) {
        // The turn must be given back on failure too, or every later subscription would wait
        // forever. The flag is cleared before the signal because waiters check it when they wake.
        if (self) {
            m_subBusy = false;
            Q_EMIT subscriberIdle();
        }
        throw;
    }
    if (!self)
        co_return;
    m_subBusy = false;
    Q_EMIT subscriberIdle();
}

QCoro::Task<> MediaSession::subscribe(qint64 feed)
{
    QJsonArray streams{QJsonObject{{QStringLiteral("feed"), feed}}};
    co_await subscribeStreams(streams);
}

QCoro::Task<> MediaSession::subscribeStream(qint64 feed, QString feedMid)
{
    // This "mid" is the stream's name within the feed, not the subscriber mid that keys
    // m_subStreams.
    QJsonArray streams{QJsonObject{{QStringLiteral("feed"), feed}, {QStringLiteral("mid"), feedMid}}};
    co_await subscribeStreams(streams);
}

QCoro::Task<> MediaSession::setSubscribed(qint64 feed, bool on)
{
    QJsonArray streams;
    // Janus configures a subscription by subscriber mid, so the feed is translated into all the
    // mids that carry it. A feed that is not subscribed gives an empty list and no request.
    for (auto it = m_subStreams.cbegin(); it != m_subStreams.cend(); ++it)
        if (it->feed == feed)
            streams.append(QJsonObject{{QStringLiteral("mid"), it.key()}, {QStringLiteral("send"), on}});
    if (streams.isEmpty() || m_sub.handle == 0)
        co_return;
    QJsonObject body{{QStringLiteral("request"), QStringLiteral("configure")}, {QStringLiteral("streams"), streams}};
    co_await m_janus->message(m_sub.handle, body);
}

QCoro::Task<> MediaSession::setStreamSubscribed(qint64 feed, QString feedMid, bool on)
{
    QJsonArray streams;
    // Here feedMid picks the stream, but the request again carries the subscriber mid, which may
    // differ from it.
    for (auto it = m_subStreams.cbegin(); it != m_subStreams.cend(); ++it)
        if (it->feed == feed && it->feedMid == feedMid)
            streams.append(QJsonObject{{QStringLiteral("mid"), it.key()}, {QStringLiteral("send"), on}});
    if (streams.isEmpty() || m_sub.handle == 0)
        co_return;
    QJsonObject body{{QStringLiteral("request"), QStringLiteral("configure")}, {QStringLiteral("streams"), streams}};
    co_await m_janus->message(m_sub.handle, body);
}

void MediaSession::setFeedVolume(qint64 feed, double volume)
{
    // Reaches only the audio streams the feed has at this moment; the volume is not stored here
    // for streams that come later.
    for (auto it = m_subStreams.cbegin(); it != m_subStreams.cend(); ++it)
        if (it->feed == feed && it->type == QLatin1String("audio"))
            m_receiver->setTrackVolume(it.key(), volume);
}

QList<qint64> MediaSession::activeSpeakers() const
{
    return m_active;
}

void MediaSession::onSpeaking(qint64 feed, double db, qint64 us)
{
    SpeakingDetector& d = m_speaking[feed];
    // Everything below runs only when the detector reports a change. That keeps a feed from being
    // appended to the active list again with each level.
    if (!d.feed(db, us))
        return;
    if (d.speaking())
        m_active.append(feed);
    else
        m_active.removeAll(feed);
    Q_EMIT speakingChanged(feed, d.speaking());
    Q_EMIT activeSpeakersChanged(m_active);
}

void MediaSession::onPluginEvent(qint64 handle, const JanusEvent& event)
{
    if (handle == m_sub.handle && event.jsepType == QLatin1String("offer")) {
        // Janus renegotiates by itself when a subscribed feed goes away.
        core::spawn([](QPointer<MediaSession> self, JanusEvent e) -> QCoro::Task<> {
            try {
                if (self)
                    co_await self->answerSubscriberOffer(e);
            } catch (const std::exception& ex) {
                qCWarning(lcMedia) << "[media] renegotiation failed:" << ex.what();
            }
        }(this, event));
        return;
    }
    if (handle == m_pub.handle) {
        // "unpublished" takes precedence over "leaving". A value that is not a number reads as 0,
        // so such an event passes without effect.
        const qint64 gone = event.data.contains(QStringLiteral("unpublished"))
                                ? event.data.value(QStringLiteral("unpublished")).toInteger()
                                : event.data.value(QStringLiteral("leaving")).toInteger();
        if (gone != 0) {
            // A feed that went is silent: meters that read it must not keep its last level.
            if (m_lastLevelUs.contains(gone))
                Q_EMIT feedLevel(gone, -200.0, -200.0);
            // Dropping the detector makes a returning feed start afresh, and dropping its time
            // stops the stale timer from reporting it. The end of speech shows in
            // activeSpeakersChanged only; speakingChanged is not sent here.
            m_speaking.remove(gone);
            m_lastLevelUs.remove(gone);
            if (m_active.removeAll(gone) > 0)
                Q_EMIT activeSpeakersChanged(m_active);
            Q_EMIT feedLeft(gone);
        }
    }
}

// Works from the inside out: leave the room, detach the handles, destroy the session. A failed
// leave or detach is only logged, so that the later steps still run.
QCoro::Task<> MediaSession::leave()
{
    QPointer<MediaSession> self(this);
    if (!m_janus->isConnected())
        co_return;
    try {
        // Only a member that joined has a feed to take back; a join still on its way ends with the session.
        if (m_pub.handle != 0 && m_feed != 0) {
            QJsonObject body{{QStringLiteral("request"), QStringLiteral("leave")}};
            co_await m_janus->message(m_pub.handle, body);
        }
    } catch (const std::exception& e) {
        qCInfo(lcMedia) << "[media] leave:" << e.what();
    }
    if (!self)
        co_return;
    // The loop holds pointers into the session, so self is checked before a handle is set to 0. A
    // handle is zeroed even if its detach failed, which also stops flush() from using it.
    for (qint64* handle : {&m_sub.handle, &m_pub.handle}) {
        if (*handle == 0)
            continue;
        try {
            co_await m_janus->detach(*handle);
        } catch (const std::exception& e) {
            qCInfo(lcMedia) << "[media] detach:" << e.what();
        }
        if (!self)
            co_return;
        *handle = 0;
    }
    co_await m_janus->destroy();
}

}  // namespace kv::room::sfu::media
