/*
 * Plays the client's side of an in-memory connection. openTransport registers with the hub under a
 * session number, and the hub's deliveries then arrive in the on... methods, which turn them into
 * participants, publications, tracks and signals, or pass them to the base class. m_session tells
 * the current connection from older ones, and m_registered whether the hub must be told when the
 * transport closes. Tracks are made and dropped in applySubscription, for explicit requests and
 * automatic ones alike.
 */
#include "room/sfu/memory/MemoryRoom.h"

#include "room/sfu/ByteStreamReader.h"
#include "room/sfu/LocalParticipant.h"
#include "room/sfu/RemoteParticipant.h"
#include "room/sfu/SfuError.h"
#include "room/sfu/SfuLog.h"
#include "room/sfu/memory/MemoryHub.h"
#include "room/sfu/memory/MemoryLocalParticipant.h"
#include "room/sfu/memory/MemoryPublication.h"
#include "room/sfu/memory/MemoryTrack.h"

#include <QMetaObject>

namespace kv::room::sfu {

MemoryRoom::MemoryRoom(MemoryHub& hub, RoomOptions options, QObject* parent)
    : ReconnectingRoom(std::move(options), parent), m_hub(&hub)
{
}

// Called here and not left to the base destructor, because virtual calls reach this class's
// overrides only until this destructor ends.
MemoryRoom::~MemoryRoom() { dispose(); }

MemoryHub* MemoryRoom::hub() const { return m_hub; }

std::optional<QString> MemoryRoom::checkUrl(const QUrl& url) const
{
    // Only the scheme is compared; the rest of the URL plays no part. An empty result means the
    // URL is accepted.
    if (url.scheme() != MemoryHub::url().scheme())
        return QStringLiteral("not the URL of an in-memory hub");
    if (!m_hub)
        return QStringLiteral("the in-memory hub is gone");
    return std::nullopt;
}

LocalParticipant* MemoryRoom::makeLocalParticipant(const ParticipantInfo& me)
{
    return new MemoryLocalParticipant(*this, me);
}

void MemoryRoom::openTransport(bool)
{
    // Closing raises m_session and the next line raises it again, so a first open goes from 0 to
    // session 2. Anything tied to an earlier number is stale from here on.
    closeTransport(false);
    const quint64 session = ++m_session;
    if (!m_hub) {
        QMetaObject::invokeMethod(
            this, [this] { attemptFailed(QStringLiteral("the in-memory hub is gone"), true); }, Qt::QueuedConnection);
        return;
    }
    // Tracks that are already published go along with the join, with their present mute state, so
    // a rejoin presents them to the hub again.
    QList<Publication::Info> tracks;
    if (auto* local = localParticipant()) {
        for (const auto* pub : local->publications())
            tracks.append(Publication::Info{pub->sid(), pub->name(), pub->kind(), pub->source(), pub->isMuted()});
    }
    const auto result = m_hub->join(*this, session, token(), tracks);
    if (result.error) {
        // Reported later, as a socket would.
        QMetaObject::invokeMethod(
            this,
            [this, session, why = *result.error, refused = result.refused] {
                // By the time this runs the room may have closed or opened again; a failure of an
                // older session must not count against the newer attempt.
                if (session == m_session)
                    attemptFailed(why, refused);
            },
            Qt::QueuedConnection);
        return;
    }
    m_registered = true;
}

void MemoryRoom::closeTransport(bool)
{
    // Raised even when not registered, so a join failure still in the queue is dropped too.
    ++m_session;
    if (m_registered && m_hub)
        m_hub->leave(*this);
    m_registered = false;
}

void MemoryRoom::connectionReset(const QString& why)
{
    // The list is emptied before any reader fails, so code that runs in response can add readers
    // without disturbing this loop.
    for (const auto& weak : std::exchange(m_readers, {})) {
        if (const auto reader = weak.lock())
            reader->fail(why);
    }
}

void MemoryRoom::requireJoined(const QString& operation) const
{
    if (!isJoined())
        throw SfuError(operation + QStringLiteral(": not connected"));
}

void MemoryRoom::onJoined(const QString& room, const MemoryMember& me, const QList<MemoryMember>& others)
{
    JoinInfo info{room, me.info, {}};
    for (const auto& m : others)
        info.others.append(m.info);
    // The callback captures locals by reference, so it has to run before joined returns. It adds
    // the publications without trackPublished, since they were there before this client.
    joined(info, [&] {
        for (const auto& m : others)
            addPublications(m.info.identity, m.tracks, false);
    });
    // Checked again because the room may no longer be joined once joined returns.
    if (!isJoined() || !options().autoSubscribe)
        return;
    for (const auto& m : others)
        autoSubscribe(m.info.identity);
}

void MemoryRoom::addPublications(const QString& identity, const QList<Publication::Info>& tracks, bool announce)
{
    for (const auto& t : tracks) {
        // Looked up anew for each track, as a trackPublished slot may have changed the
        // participants. A sid that is already present is skipped, so repeats add nothing.
        auto* p = remoteParticipant(identity);
        if (!p || p->publication(t.sid))
            continue;
        auto* pub = new MemoryPublication(t, identity, *this);
        p->addPublication(pub);
        if (announce)
            Q_EMIT trackPublished(pub, p);
    }
}

void MemoryRoom::autoSubscribe(const QString& identity)
{
    auto* p = remoteParticipant(identity);
    if (!p)
        return;
    const auto pubs = p->publications();
    for (auto* pub : pubs) {
        if (pub->source() == TrackSource::camera && !options().autoSubscribeCameras)
            continue;
        // Leaves alone whatever is already wanted or subscribed, so running this twice does not
        // signal twice.
        if (!pub->wantsSubscription() && !pub->isSubscribed())
            applySubscription(*pub, true);
    }
}

void MemoryRoom::applySubscription(Publication& publication, bool subscribed)
{
    auto* p = remoteParticipant(publication.participantIdentity());
    // Compares addresses, not just sids: a publication that was taken out or replaced under the
    // same sid is ignored.
    if (!p || p->publication(publication.sid()) != &publication)
        return;
    publication.setWantsSubscription(subscribed);
    if (subscribed && !publication.track()) {
        auto* track = new MemoryTrack(publication.sid(), publication.kind(), publication.source(), true, &publication);
        publication.setTrack(track);
        Q_EMIT trackSubscribed(track, &publication, p);
    } else if (!subscribed && publication.track()) {
        Track* track = publication.track();
        // Cleared before the signal, so slots find the publication without a track, while the
        // track itself lives until the event loop deletes it.
        publication.setTrack(nullptr);
        Q_EMIT trackUnsubscribed(track, &publication, p);
        track->deleteLater();
    }
}

void MemoryRoom::onParticipantJoined(const MemoryMember& member)
{
    // Read before remoteJoined adds the member. For one already known only the info is passed on,
    // and its tracks are not announced again.
    const bool isNew = !remoteParticipant(member.info.identity);
    remoteJoined(member.info);
    if (!isNew || !remoteParticipant(member.info.identity))
        return;
    addPublications(member.info.identity, member.tracks, true);
    if (options().autoSubscribe)
        autoSubscribe(member.info.identity);
}

void MemoryRoom::onParticipantUpdated(const ParticipantInfo& info) { participantUpdated(info); }

void MemoryRoom::onParticipantLeft(const QString& identity) { remoteLeft(identity); }

void MemoryRoom::onData(const std::optional<QString>& sender, const QByteArray& bytes) { deliverData(sender, bytes); }

void MemoryRoom::onStream(const std::optional<QString>& sender, const ByteStreamInfo& info, const QByteArray& bytes)
{
    if (!isJoined() || !knownSender(sender, "byte stream"))
        return;
    const ByteStreamHandler* handler = byteStreamHandler(info.topic);
    if (!handler) {
        qCInfo(lcSfu).noquote() << "[sfu] byte stream on topic" << info.topic << "ignored: no handler";
        return;
    }
    auto reader = std::make_shared<ByteStreamReader>(info, sender.value_or(QString()));
    // Held weakly, so the handler decides how long the reader lives; if it keeps no reference, the
    // queued chunks below find nothing and are dropped. Expired entries are pruned with each new
    // stream.
    m_readers.push_back(reader);
    std::erase_if(m_readers, [](const auto& w) { return w.expired(); });
    try {
        (*handler)(reader, sender.value_or(QString()));
    } catch (...) {
        qCWarning(lcSfu).noquote() << "[sfu] byte stream handler for" << info.topic << "failed";
    }
    // The bytes follow the header later, in chunks, as they would off a socket.
    const std::weak_ptr<ByteStreamReader> weak = reader;
    // A payload of two and a half chunks gives three appends, the last one short; an empty payload
    // gives none. Queued calls to one object run in order, so finish comes last.
    for (qsizetype offset = 0; offset < bytes.size(); offset += limits::streamChunkBytes) {
        QMetaObject::invokeMethod(
            this, [weak, chunk = bytes.mid(offset, limits::streamChunkBytes)] {
                if (const auto r = weak.lock())
                    r->append(chunk);
            },
            Qt::QueuedConnection);
    }
    QMetaObject::invokeMethod(
        this, [weak] {
            if (const auto r = weak.lock())
                r->finish();
        },
        Qt::QueuedConnection);
}

void MemoryRoom::onTrackPublished(const QString& identity, const Publication::Info& info)
{
    if (!isJoined())
        return;
    addPublications(identity, {info}, true);
    auto* p = remoteParticipant(identity);
    if (!p || !options().autoSubscribe)
        return;
    if (info.source == TrackSource::camera && !options().autoSubscribeCameras)
        return;
    // A trackPublished slot may have subscribed already, in which case nothing is left to do.
    if (auto* pub = p->publication(info.sid); pub && !pub->wantsSubscription())
        applySubscription(*pub, true);
}

void MemoryRoom::onTrackMuted(const QString& identity, const QString& sid, bool muted)
{
    auto* p = isJoined() ? remoteParticipant(identity) : nullptr;
    auto* pub = p ? p->publication(sid) : nullptr;
    // A repeated state is dropped, so the signals mark real changes only.
    if (!pub || pub->isMuted() == muted)
        return;
    pub->setMuted(muted);
    if (muted)
        Q_EMIT trackMuted(p, pub);
    else
        Q_EMIT trackUnmuted(p, pub);
}

void MemoryRoom::onTrackUnpublished(const QString& identity, const QString& sid)
{
    auto* p = isJoined() ? remoteParticipant(identity) : nullptr;
    if (!p || !p->publication(sid))
        return;
    // Unsubscribing first makes trackUnsubscribed come before trackUnpublished, while the
    // publication can still be found by its sid.
    if (auto* pub = p->publication(sid); pub->track())
        applySubscription(*pub, false);
    Publication* pub = p->takePublication(sid);
    Q_EMIT trackUnpublished(pub, p);
    pub->deleteLater();
}

void MemoryRoom::onActiveSpeakers(const QStringList& identities)
{
    if (!isJoined())
        return;
    QList<Participant*> speakers;
    for (const auto& id : identities) {
        // Identities without a participant here are left out; the others keep the hub's order.
        if (Participant* p = participant(id))
            speakers.append(p);
    }
    setActiveSpeakers(speakers, true);
}

void MemoryRoom::onDropped()
{
    // The hub ended this connection itself, so the flag is cleared first and a later
    // closeTransport does not call leave for it.
    m_registered = false;
    connectionLost();
}

void MemoryRoom::onRemoved(DisconnectReason reason)
{
    m_registered = false;
    sessionEnded(reason);
}

}  // namespace kv::room::sfu
