#pragma once

#include "room/sfu/Publication.h"
#include "room/sfu/RoomFactory.h"
#include "room/sfu/SfuTypes.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

namespace kv::room::sfu {

class MemoryRoom;

// A member as the hub knows it: who, and what it publishes.
struct MemoryMember {
    ParticipantInfo info;
    QList<Publication::Info> tracks;
};

// The server of in-memory rooms: several rooms of one process join through it, with the
// events and ordering rules of a real signal server (every delivery is queued, as if it
// came off a socket). Tests drive the server's side through its switches.
class MemoryHub final : public QObject, public RoomFactory {
    Q_OBJECT
public:
    explicit MemoryHub(QObject* parent = nullptr);
    ~MemoryHub() override;

    // The URL rooms connect to.
    [[nodiscard]] static QUrl url();
    // A token this hub accepts for one member of one room.
    [[nodiscard]] QString tokenFor(const QString& room, const QString& identity, const QString& name,
                                   const QString& metadata = {});
    [[nodiscard]] std::unique_ptr<Room> createRoom(const RoomOptions& options = {}) override;

    // The server's side.
    void sendServerData(const QString& room, const QByteArray& payload, const QStringList& destinations = {});
    bool updateMetadata(const QString& room, const QString& identity, const QString& metadata);
    // Cuts a member's connection: it reconnects by itself.
    bool dropConnection(const QString& room, const QString& identity);
    // Ends a member's session with a reason: it does not come back.
    bool removeParticipant(const QString& room, const QString& identity,
                           DisconnectReason reason = DisconnectReason::participantRemoved);
    // Away: every connection is cut and joins fail until it comes back.
    void setAway(bool away);
    // Silent: joins are taken and never answered.
    void setSilent(bool silent) { m_silent = silent; }
    void setActiveSpeakers(const QString& room, const QStringList& identities);
    [[nodiscard]] QStringList participants(const QString& room) const;

    // What the rooms call. join gives the reason when it fails; refused marks a token the
    // hub does not take (no use trying again).
    struct JoinResult {
        std::optional<QString> error;
        bool refused = false;
    };
    JoinResult join(MemoryRoom& room, quint64 session, const QString& token, const QList<Publication::Info>& tracks);
    void leave(MemoryRoom& room);
    void publishData(MemoryRoom& from, const QByteArray& payload, const QStringList& destinations);
    void publishStream(MemoryRoom& from, const ByteStreamInfo& info, const QByteArray& bytes,
                       const QStringList& destinations);
    void publishTrack(MemoryRoom& from, const Publication::Info& info);
    void setTrackMuted(MemoryRoom& from, const QString& sid, bool muted);
    void unpublishTrack(MemoryRoom& from, const QString& sid);

Q_SIGNALS:
    // Every member packet the hub relayed, with its stamped sender.
    void dataPublished(const QString& room, const QString& sender, const QByteArray& payload,
                       const QStringList& destinations);

private:
    struct Member {
        QPointer<MemoryRoom> room;
        quint64 session = 0;
        MemoryMember member;
    };
    struct Grant {
        QString room;
        ParticipantInfo info;
    };

    [[nodiscard]] Member* find(MemoryRoom& room, QString* roomName = nullptr);
    [[nodiscard]] Member* find(const QString& room, const QString& identity);
    // Queues fn for a member's room, run only while that session is still its current one.
    void post(const Member& to, std::function<void(MemoryRoom&)> fn);
    void postOthers(const QString& room, const QString& except, const std::function<void(MemoryRoom&)>& fn);
    void removeMember(const QString& room, const QString& identity);

    QHash<QString, QList<Member>> m_rooms;
    QHash<QString, Grant> m_grants;
    bool m_away = false;
    bool m_silent = false;
};

}  // namespace kv::room::sfu
