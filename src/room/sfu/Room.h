#pragma once

#include "room/sfu/SfuTypes.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace kv::room::sfu {

class ByteStreamReader;
class LocalParticipant;
class Participant;
class Publication;
class RemoteParticipant;
class Track;

// Called once per incoming stream on the topic, with the stream and its sender's identity.
using ByteStreamHandler = std::function<void(std::shared_ptr<ByteStreamReader> reader, QString senderIdentity)>;

// One SFU room, made per connect and disposed by its owner. Everything runs on the thread
// that made it; events are the signals below, operations that complete later are tasks.
//
// Event rules every implementation keeps:
// - connect completes after `connected`; members present at the join (or at the join after
//   a reconnection) are there when `connected` is raised, with no participantConnected.
// - A dropped connection raises `reconnecting`, then participantDisconnected for every
//   remote participant, then either `connected` again or `disconnected` with a reason.
// - dataReceived has the sending participant, or none when the server itself sent it;
//   a packet whose sender the room does not know is dropped, never passed on as the server's.
// - Nothing is raised after dispose(); a connect that fails raises no `disconnected`.
class Room : public QObject {
    Q_OBJECT
public:
    explicit Room(RoomOptions options, QObject* parent = nullptr);
    ~Room() override;

    // Completes once joined; SfuError when the server refuses or cannot be reached.
    virtual QCoro::Task<> connect(QUrl url, QString token) = 0;
    // Leaves the room; raises disconnected(clientInitiated) when it was connected.
    virtual QCoro::Task<> disconnect() = 0;
    // Stops at once and for good: no leave, no more events. The owner deletes the room after.
    virtual void dispose() = 0;

    [[nodiscard]] ConnectionState connectionState() const { return m_state; }
    [[nodiscard]] const RoomOptions& options() const { return m_options; }
    // The room's name as the server gave it at the join.
    [[nodiscard]] const QString& name() const { return m_name; }
    // None until the first join.
    [[nodiscard]] LocalParticipant* localParticipant() const { return m_local; }
    // In the order they came.
    [[nodiscard]] const QList<RemoteParticipant*>& remoteParticipants() const { return m_remotes; }
    [[nodiscard]] RemoteParticipant* remoteParticipant(const QString& identity) const;
    [[nodiscard]] const QList<Participant*>& activeSpeakers() const { return m_activeSpeakers; }

    // One handler per topic: a second one fails with SfuError until the first is unregistered.
    void registerByteStreamHandler(const QString& topic, ByteStreamHandler handler);
    void unregisterByteStreamHandler(const QString& topic);

Q_SIGNALS:
    void participantConnected(kv::room::sfu::RemoteParticipant* participant);
    void participantDisconnected(kv::room::sfu::RemoteParticipant* participant);
    void trackPublished(kv::room::sfu::Publication* publication, kv::room::sfu::RemoteParticipant* participant);
    void trackSubscribed(kv::room::sfu::Track* track, kv::room::sfu::Publication* publication,
                         kv::room::sfu::RemoteParticipant* participant);
    void trackUnsubscribed(kv::room::sfu::Track* track, kv::room::sfu::Publication* publication,
                           kv::room::sfu::RemoteParticipant* participant);
    void trackMuted(kv::room::sfu::Participant* participant, kv::room::sfu::Publication* publication);
    void trackUnmuted(kv::room::sfu::Participant* participant, kv::room::sfu::Publication* publication);
    void participantMetadataChanged(kv::room::sfu::Participant* participant);
    void activeSpeakersChanged(const QList<kv::room::sfu::Participant*>& speakers);
    void dataReceived(const QByteArray& data, kv::room::sfu::RemoteParticipant* sender);
    void reconnecting();
    void connected();
    void disconnected(kv::room::sfu::DisconnectReason reason);
    // Beside the thirteen: a remote track went away for good, and every state change.
    void trackUnpublished(kv::room::sfu::Publication* publication, kv::room::sfu::RemoteParticipant* participant);
    void connectionStateChanged(kv::room::sfu::ConnectionState state);

protected:
    void setConnectionState(ConnectionState state);
    void setName(const QString& name) { m_name = name; }
    // Takes ownership; keeps the same object across reconnections.
    void setLocalParticipant(LocalParticipant* participant);
    // Takes ownership; raises nothing.
    void addRemote(RemoteParticipant* participant);
    // Removes one; raises participantDisconnected when announce is set. Deleted later, so a
    // handler may still read it.
    void removeRemote(const QString& identity, bool announce);
    void clearRemotes(bool announce);
    void setActiveSpeakers(const QList<Participant*>& speakers, bool announce);
    // The participant with this identity, local or remote.
    [[nodiscard]] Participant* participant(const QString& identity) const;
    [[nodiscard]] const ByteStreamHandler* byteStreamHandler(const QString& topic) const;

private:
    RoomOptions m_options;
    ConnectionState m_state = ConnectionState::disconnected;
    QString m_name;
    LocalParticipant* m_local = nullptr;
    QList<RemoteParticipant*> m_remotes;
    QList<Participant*> m_activeSpeakers;
    QHash<QString, ByteStreamHandler> m_streamHandlers;
};

}  // namespace kv::room::sfu
