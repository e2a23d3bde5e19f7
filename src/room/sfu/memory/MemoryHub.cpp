#include "room/sfu/memory/MemoryHub.h"

#include "room/sfu/memory/MemoryRoom.h"

#include <QMetaObject>
#include <QUuid>

namespace kv::room::sfu {

MemoryHub::MemoryHub(QObject* parent) : QObject(parent) {}

MemoryHub::~MemoryHub() = default;

QUrl MemoryHub::url() { return QUrl(QStringLiteral("memory://hub")); }

QString MemoryHub::tokenFor(const QString& room, const QString& identity, const QString& name,
                            const QString& metadata)
{
    // Each call makes a fresh token, even for the same identity. Joining does not use the token
    // up, so a room can come back with the one it has.
    const QString token = QStringLiteral("mem-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_grants.insert(token, Grant{room, ParticipantInfo{identity, name, metadata}});
    return token;
}

std::unique_ptr<Room> MemoryHub::createRoom(const RoomOptions& options)
{
    return std::make_unique<MemoryRoom>(*this, options);
}

// The result points into the list held by m_rooms, so it is good only until that list changes.
// Callers that go on to remove a member copy what they need first.
MemoryHub::Member* MemoryHub::find(MemoryRoom& room, QString* roomName)
{
    for (auto it = m_rooms.begin(); it != m_rooms.end(); ++it) {
        for (auto& m : it.value()) {
            if (m.room == &room) {
                if (roomName)
                    *roomName = it.key();
                return &m;
            }
        }
    }
    return nullptr;
}

MemoryHub::Member* MemoryHub::find(const QString& room, const QString& identity)
{
    auto it = m_rooms.find(room);
    if (it == m_rooms.end())
        return nullptr;
    for (auto& m : it.value()) {
        if (m.member.info.identity == identity)
            return &m;
    }
    return nullptr;
}

// Queues a call on the room's own event loop, bound to the session the member joined with.
void MemoryHub::post(const Member& to, std::function<void(MemoryRoom&)> fn)
{
    const QPointer<MemoryRoom> room = to.room;
    if (!room)
        return;
    const quint64 session = to.session;
    QMetaObject::invokeMethod(
        room.data(),
        [room, session, fn = std::move(fn)] {
            // Both checks run again at delivery, because the room may have gone or reconnected
            // while the call waited. A call posted for session 3 is dropped if the room is at
            // session 4 by then, so old news cannot reach a new connection.
            if (room && room->session() == session)
                fn(*room);
        },
        Qt::QueuedConnection);
}

void MemoryHub::postOthers(const QString& room, const QString& except, const std::function<void(MemoryRoom&)>& fn)
{
    const auto members = m_rooms.value(room);
    for (const auto& m : members) {
        if (m.member.info.identity != except)
            post(m, fn);
    }
}

// Invalidates Member pointers into this room. The room's entry goes with its last member, so
// m_rooms holds no empty rooms.
void MemoryHub::removeMember(const QString& room, const QString& identity)
{
    auto it = m_rooms.find(room);
    if (it == m_rooms.end())
        return;
    it.value().removeIf([&](const Member& m) { return m.member.info.identity == identity; });
    if (it.value().isEmpty())
        m_rooms.erase(it);
}

MemoryHub::JoinResult MemoryHub::join(MemoryRoom& room, quint64 session, const QString& token,
                                      const QList<Publication::Info>& tracks)
{
    // The order decides the answer: an absent server refuses even a bad token, and a bad token is
    // refused even when the server is silent. The flag in the result is true only for the refused
    // token.
    if (m_away)
        return {QStringLiteral("connection refused"), false};
    const auto grant = m_grants.constFind(token);
    if (grant == m_grants.constEnd())
        return {QStringLiteral("the server refused the token"), true};
    // A silent server takes the connection and never answers it.
    if (m_silent)
        return {};
    // An empty result is also what success returns. The caller learns that it is in only from
    // onJoined, which a silent server does not post.
    const QString roomName = grant->room;
    const ParticipantInfo info = grant->info;
    bool replaced = false;
    bool changed = false;
    if (Member* old = find(roomName, info.identity)) {
        // A copy, since removeMember() destroys the entry that old points to, and post() still
        // needs its room and session.
        const Member gone = *old;
        changed = gone.member.info.name != info.name || gone.member.info.metadata != info.metadata;
        removeMember(roomName, info.identity);
        replaced = true;
        // A room that rejoins under its own identity is not told that it was replaced by itself.
        if (gone.room != &room)
            post(gone, [](MemoryRoom& r) { r.onRemoved(DisconnectReason::duplicateIdentity); });
    }
    // Collected before the newcomer is appended and after its old entry is gone, so the list never
    // holds the newcomer's own identity.
    QList<MemoryMember> others;
    for (const auto& m : m_rooms.value(roomName))
        others.append(m.member);
    const Member me{&room, session, MemoryMember{info, tracks}};
    m_rooms[roomName].append(me);
    // Posted as soon as the member is listed, so onJoined is queued ahead of whatever the others
    // send to this session afterwards.
    post(me, [roomName, member = me.member, others](MemoryRoom& r) { r.onJoined(roomName, member, others); });
    // The others see a replacement as the same participant staying on. If "ann" rejoins with the
    // same name and metadata they hear nothing; with a new name they get one update, and no leave
    // or join.
    if (!replaced)
        postOthers(roomName, info.identity, [member = me.member](MemoryRoom& r) { r.onParticipantJoined(member); });
    else if (changed)
        postOthers(roomName, info.identity, [info](MemoryRoom& r) { r.onParticipantUpdated(info); });
    return {};
}

void MemoryHub::leave(MemoryRoom& room)
{
    QString roomName;
    Member* m = find(room, &roomName);
    if (!m)
        return;
    const QString identity = m->member.info.identity;
    removeMember(roomName, identity);
    postOthers(roomName, identity, [identity](MemoryRoom& r) { r.onParticipantLeft(identity); });
}

void MemoryHub::publishData(MemoryRoom& from, const QByteArray& payload, const QStringList& destinations)
{
    QString roomName;
    const Member* sender = find(from, &roomName);
    if (!sender)
        return;
    const QString identity = sender->member.info.identity;
    // Emitted once per send, whoever the destinations are, and before the member list is read for
    // delivery.
    Q_EMIT dataPublished(roomName, identity, payload, destinations);
    for (const auto& m : m_rooms.value(roomName)) {
        // Empty destinations mean everyone but the sender. With members a, b and c, a sending to
        // {b, d} reaches b alone; d is ignored because it is not in the room.
        const QString& to = m.member.info.identity;
        if (to != identity && (destinations.isEmpty() || destinations.contains(to)))
            post(m, [identity, payload](MemoryRoom& r) { r.onData(identity, payload); });
    }
}

void MemoryHub::publishStream(MemoryRoom& from, const ByteStreamInfo& info, const QByteArray& bytes,
                              const QStringList& destinations)
{
    QString roomName;
    const Member* sender = find(from, &roomName);
    if (!sender)
        return;
    const QString identity = sender->member.info.identity;
    for (const auto& m : m_rooms.value(roomName)) {
        const QString& to = m.member.info.identity;
        if (to != identity && (destinations.isEmpty() || destinations.contains(to)))
            post(m, [identity, info, bytes](MemoryRoom& r) { r.onStream(identity, info, bytes); });
    }
}

void MemoryHub::publishTrack(MemoryRoom& from, const Publication::Info& info)
{
    QString roomName;
    Member* sender = find(from, &roomName);
    if (!sender)
        return;
    // Kept with the member so that join() can hand the track to those who arrive later.
    sender->member.tracks.append(info);
    const QString identity = sender->member.info.identity;
    postOthers(roomName, identity, [identity, info](MemoryRoom& r) { r.onTrackPublished(identity, info); });
}

void MemoryHub::setTrackMuted(MemoryRoom& from, const QString& sid, bool muted)
{
    QString roomName;
    Member* sender = find(from, &roomName);
    if (!sender)
        return;
    for (auto& t : sender->member.tracks) {
        if (t.sid == sid)
            t.muted = muted;
    }
    const QString identity = sender->member.info.identity;
    postOthers(roomName, identity, [identity, sid, muted](MemoryRoom& r) { r.onTrackMuted(identity, sid, muted); });
}

void MemoryHub::unpublishTrack(MemoryRoom& from, const QString& sid)
{
    QString roomName;
    Member* sender = find(from, &roomName);
    if (!sender)
        return;
    sender->member.tracks.removeIf([&](const Publication::Info& t) { return t.sid == sid; });
    const QString identity = sender->member.info.identity;
    postOthers(roomName, identity, [identity, sid](MemoryRoom& r) { r.onTrackUnpublished(identity, sid); });
}

void MemoryHub::sendServerData(const QString& room, const QByteArray& payload, const QStringList& destinations)
{
    for (const auto& m : m_rooms.value(room)) {
        // Unlike publishData(), no member is left out as the sender, and the missing identity
        // marks the data as coming from the server.
        if (destinations.isEmpty() || destinations.contains(m.member.info.identity))
            post(m, [payload](MemoryRoom& r) { r.onData(std::nullopt, payload); });
    }
}

bool MemoryHub::updateMetadata(const QString& room, const QString& identity, const QString& metadata)
{
    Member* m = find(room, identity);
    if (!m)
        return false;
    m->member.info.metadata = metadata;
    // The grants must follow, or a rejoin with an earlier token would bring back the old metadata
    // and announce it to the others as a change.
    for (auto& grant : m_grants) {
        if (grant.room == room && grant.info.identity == identity)
            grant.info.metadata = metadata;
    }
    const ParticipantInfo info = m->member.info;
    // The participant itself is told too, not only the others.
    for (const auto& each : m_rooms.value(room))
        post(each, [info](MemoryRoom& r) { r.onParticipantUpdated(info); });
    return true;
}

// Ends the connection with onDropped, where removeParticipant() gives onRemoved and a reason. The
// grant stays in both cases. Returns false if the identity is not in the room.
bool MemoryHub::dropConnection(const QString& room, const QString& identity)
{
    const Member* m = find(room, identity);
    if (!m)
        return false;
    const Member gone = *m;
    removeMember(room, identity);
    postOthers(room, identity, [identity](MemoryRoom& r) { r.onParticipantLeft(identity); });
    post(gone, [](MemoryRoom& r) { r.onDropped(); });
    return true;
}

bool MemoryHub::removeParticipant(const QString& room, const QString& identity, DisconnectReason reason)
{
    const Member* m = find(room, identity);
    if (!m)
        return false;
    const Member gone = *m;
    removeMember(room, identity);
    post(gone, [reason](MemoryRoom& r) { r.onRemoved(reason); });
    postOthers(room, identity, [identity](MemoryRoom& r) { r.onParticipantLeft(identity); });
    return true;
}

void MemoryHub::setAway(bool away)
{
    m_away = away;
    if (!away)
        return;
    // The rooms are emptied before anyone is told, and join() refuses while m_away is set, so they
    // stay empty until the server is back. Members hear only of their own drop, not of each other
    // leaving. Tokens survive for the rejoin.
    const auto rooms = std::exchange(m_rooms, {});
    for (const auto& members : rooms) {
        for (const auto& m : members)
            post(m, [](MemoryRoom& r) { r.onDropped(); });
    }
}

void MemoryHub::setActiveSpeakers(const QString& room, const QStringList& identities)
{
    for (const auto& m : m_rooms.value(room))
        post(m, [identities](MemoryRoom& r) { r.onActiveSpeakers(identities); });
}

// In order of joining; a replaced identity moves to the end. An unknown room gives an empty list.
QStringList MemoryHub::participants(const QString& room) const
{
    QStringList out;
    for (const auto& m : m_rooms.value(room))
        out.append(m.member.info.identity);
    return out;
}

}  // namespace kv::room::sfu
