/*
 * Turns the live room session into sorted ParticipantTile rows that a Qt list view can show.
 * rebuild() takes a snapshot through visibleTiles(), orders it with sortParticipants(), then
 * either resets the model or announces single changed rows. From then on data() answers from the
 * stored copies alone, so a change in the session reaches the screen only with the next rebuild().
 */
#include "room/screen/ParticipantsModel.h"

#include "room/RoomSessionController.h"
#include "room/screen/ParticipantSort.h"
#include "room/sfu/LocalParticipant.h"
#include "room/sfu/RemoteParticipant.h"
#include "room/sfu/Room.h"

#include <QCryptographicHash>
#include <QJsonObject>

namespace kv::room {

ParticipantsModel::ParticipantsModel(QObject* parent) : QAbstractListModel(parent) {}

double ParticipantsModel::shimmerPhaseOf(const QString& identity)
{
    // MD5 is used for a repeatable spread of values: the same identity gives the same phase in
    // each run, which qHash() with its per-process seed would not.
    const QByteArray h = QCryptographicHash::hash(identity.toUtf8(), QCryptographicHash::Md5);
    // The first four bytes are read as a big-endian number and the top bit is masked off, so
    // 0x80000001 becomes 1.
    const quint32 v = (quint32(uchar(h[0])) << 24 | quint32(uchar(h[1])) << 16 | quint32(uchar(h[2])) << 8 |
                       quint32(uchar(h[3]))) & 0x7FFFFFFFu;
    return double(v) / 2147483647.0;
}

QList<ParticipantTile> ParticipantsModel::visibleTiles(const RoomSessionController& session,
                                                       const RoleColors& colors,
                                                       const std::function<bool(const QString&)>& isBroadcasting)
{
    QList<ParticipantTile> out;
    sfu::Room* room = session.room();
    // No room gives an empty list, which rebuild() then turns into a reset to zero rows if tiles
    // were stored before.
    if (!room)
        return out;
    QList<sfu::Participant*> people;
    if (room->localParticipant())
        people.append(room->localParticipant());
    for (sfu::RemoteParticipant* r : room->remoteParticipants())
        if (!session.isHiddenPeer(r->identity()))
            people.append(r);
    const auto& speakers = room->activeSpeakers();
    for (sfu::Participant* person : people) {
        ParticipantTile t;
        t.identity = person->identity();
        t.name = person->name().isEmpty() ? person->identity() : person->name();
        t.displayName = session.displayName(t.identity);
        t.colorKey = session.colorKeyOf(t.identity);
        t.roleColor = colors.colorOf(t.colorKey);
        t.avatar = session.avatarOf(t.identity);
        t.isLocal = person->isLocal();
        t.isPrimary = session.micPrimary() == t.identity;
        t.isCoSpeaker = session.micCoSpeakers().contains(t.identity);
        // The position counts from 0, so the first in the queue gets 0; whoever is not queued
        // keeps the tile's default.
        if (const qsizetype q = session.micQueue().indexOf(t.identity); q >= 0)
            t.queuePosition = int(q);
        t.speaking = speakers.contains(person);
        t.ignored = !t.isLocal && session.isIgnored(t.identity);
        t.royal = session.isRoyal(t.identity);
        t.cardDesign = session.cardDesignOf(t.identity).value_or(QStringLiteral("royal-noir"));
        if (t.royal)
            t.frameSlug = session.royalFrameOf(t.identity).value_or(QString());
        const QJsonObject meta = session.participantMetadata(t.identity).value_or(QJsonObject());
        // My own support flag comes from the profile, a peer's from the "role" in its metadata.
        // Royal wins over support: someone who is both gets support = false.
        const bool isSupport = t.isLocal ? session.profile().iAmSupport
                                         : meta.value(QLatin1String("role")).toString() == QLatin1String("support");
        t.support = !t.royal && isSupport;
        // Only a real JSON boolean counts; the string "true" or the number 1 leaves the tile
        // unbanned.
        t.banned = meta.value(QLatin1String("banned")).toBool(false) == true &&
                   meta.value(QLatin1String("banned")).isBool();
        if (auto it = session.statuses().constFind(t.identity); it != session.statuses().constEnd())
            t.status = *it;
        t.mutingLocal = session.mutingLocalUsers().contains(t.identity);
        // The callback is tested first because rebuild() passes an empty one by default, and
        // calling an empty std::function throws.
        t.broadcasting = isBroadcasting && isBroadcasting(t.identity);
        const QSet<QString> blocked = session.blockedFeatures().value(t.identity);
        // QSet has no dependable order, so walking this fixed list keeps the blocked entries in
        // the same order on each rebuild.
        for (const char* f : {"mic", "chat", "cam"})
            if (blocked.contains(QLatin1String(f)))
                t.blocked.append(QLatin1String(f));
        if (t.isLocal) {
            t.selfMuted = session.selfMuted();
            t.showSelfMute = session.isMyMicOn() || t.selfMuted;
        }
        t.shimmerPhase = shimmerPhaseOf(t.identity);
        out.append(t);
    }
    return out;
}

void ParticipantsModel::rebuild(const RoomSessionController& session, const RoleColors& colors,
                                const std::function<bool(const QString&)>& isBroadcasting)
{
    const QList<ParticipantTile> visible = visibleTiles(session, colors, isBroadcasting);
    QList<SortEntry> entries;
    entries.reserve(visible.size());
    // Sorting works on light entries and this map leads back to the full tiles. The pointers stay
    // valid because visible is const and outlives the loop; sortParticipants() must return only
    // identities it was given, or the lookup yields null.
    QHash<QString, const ParticipantTile*> byId;
    for (const ParticipantTile& t : visible) {
        entries.append(SortEntry{t.identity, t.displayName, t.colorKey});
        byId.insert(t.identity, &t);
    }
    const MicSeats seats{session.micPrimary(), session.micCoSpeakers(), session.micQueue()};
    QList<ParticipantTile> sorted;
    sorted.reserve(visible.size());
    for (const SortEntry& e : sortParticipants(entries, seats, colors))
        sorted.append(*byId.value(e.identity));
    // Only a change in length resets the model. One person joining while another leaves between
    // two rebuilds keeps the length and goes through the row comparison below.
    if (sorted.size() != m_tiles.size()) {
        beginResetModel();
        m_tiles = std::move(sorted);
        endResetModel();
        return;
    }
    // Same length: only the rows that changed repaint.
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        // Rows are compared by position, so two people who swap places are announced as two
        // changed rows, not as a move. The tile is stored before the signal because views read it
        // back through data().
        if (!(sorted.at(i) == m_tiles.at(i))) {
            m_tiles[i] = sorted.at(i);
            const QModelIndex ix = index(int(i));
            Q_EMIT dataChanged(ix, ix);
        }
    }
}

int ParticipantsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_tiles.size()); }

QVariant ParticipantsModel::data(const QModelIndex& index, int role) const
{
    // An index kept from before a shrinking reset may point past the end; it gets an empty value.
    if (!index.isValid() || index.row() >= m_tiles.size())
        return {};
    const ParticipantTile& t = m_tiles.at(index.row());
    if (role == TileRole)
        return QVariant::fromValue(t);
    if (role == Qt::DisplayRole)
        return t.name;
    if (role == Qt::ToolTipRole)
        return t.name;
    return {};
}

}  // namespace kv::room
