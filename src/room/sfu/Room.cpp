/*
 * Holds the state shared by room implementations: connection state, participants, active speakers
 * and stream handlers by topic. Derived classes change it through the protected setters, which
 * raise the matching signals, in part only when announce is set. Participants become children of
 * the room and leave through deleteLater(), so slots can still use them.
 */
#include "room/sfu/Room.h"

#include "room/sfu/LocalParticipant.h"
#include "room/sfu/RemoteParticipant.h"
#include "room/sfu/SfuError.h"

#include <algorithm>

namespace kv::room::sfu {

Room::Room(RoomOptions options, QObject* parent) : QObject(parent), m_options(std::move(options)) {}

Room::~Room() = default;

RemoteParticipant* Room::remoteParticipant(const QString& identity) const
{
    for (auto* p : m_remotes) {
        if (p->identity() == identity)
            return p;
    }
    return nullptr;
}

Participant* Room::participant(const QString& identity) const
{
    // The local participant wins should a remote one have the same identity.
    if (m_local && m_local->identity() == identity)
        return m_local;
    return remoteParticipant(identity);
}

void Room::registerByteStreamHandler(const QString& topic, ByteStreamHandler handler)
{
    if (m_streamHandlers.contains(topic))
        throw SfuError(QStringLiteral("A byte stream handler for topic \"%1\" has already been set.").arg(topic));
    m_streamHandlers.insert(topic, std::move(handler));
}

void Room::unregisterByteStreamHandler(const QString& topic) { m_streamHandlers.remove(topic); }

const ByteStreamHandler* Room::byteStreamHandler(const QString& topic) const
{
    const auto it = m_streamHandlers.constFind(topic);
    // The pointer refers into the hash, so it must not be kept across registering or unregistering
    // a handler.
    return it == m_streamHandlers.constEnd() ? nullptr : &it.value();
}

void Room::setConnectionState(ConnectionState state)
{
    // Setting the same state again raises no signal.
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT connectionStateChanged(state);
}

void Room::setLocalParticipant(LocalParticipant* participant)
{
    if (participant == m_local)
        return;
    if (m_local)
        m_local->deleteLater();
    m_local = participant;
    if (m_local)
        m_local->setParent(this);
}

void Room::addRemote(RemoteParticipant* participant)
{
    participant->setParent(this);
    m_remotes.append(participant);
}

void Room::removeRemote(const QString& identity, bool announce)
{
    for (qsizetype i = 0; i < m_remotes.size(); ++i) {
        if (m_remotes[i]->identity() != identity)
            continue;
        auto* p = m_remotes.takeAt(i);
        // The speaker list holds plain pointers, so the participant must leave it before being
        // deleted; listeners hear of that change before participantDisconnected.
        if (m_activeSpeakers.removeAll(p) > 0 && announce)
            Q_EMIT activeSpeakersChanged(m_activeSpeakers);
        if (announce)
            Q_EMIT participantDisconnected(p);
        p->deleteLater();
        return;
    }
}

void Room::clearRemotes(bool announce)
{
    // Emptying the speakers first gives one activeSpeakersChanged instead of one for each removed
    // speaker.
    if (!m_activeSpeakers.isEmpty()) {
        m_activeSpeakers.clear();
        if (announce)
            Q_EMIT activeSpeakersChanged(m_activeSpeakers);
    }
    // Takes the first entry afresh each time, as slots run by a removal may change the list.
    while (!m_remotes.isEmpty())
        removeRemote(m_remotes.first()->identity(), announce);
}

void Room::setActiveSpeakers(const QList<Participant*>& speakers, bool announce)
{
    // Not QList's ==: on empty lists it hands memcmp a null pointer.
    if (speakers.size() == m_activeSpeakers.size() &&
        std::equal(speakers.cbegin(), speakers.cend(), m_activeSpeakers.cbegin()))
        return;
    m_activeSpeakers = speakers;
    if (announce)
        Q_EMIT activeSpeakersChanged(m_activeSpeakers);
}

}  // namespace kv::room::sfu
