#pragma once

#include "room/sfu/Publication.h"
#include "room/sfu/ReconnectingRoom.h"

#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

namespace kv::room::sfu {

class ByteStreamReader;
class MemoryHub;
struct MemoryMember;

// A room joined through a MemoryHub inside this process: the events of a real room,
// without a network. The microphone and camera publish stand-in tracks, so room logic
// can be tested with tracks being published, subscribed, muted and unmuted.
class MemoryRoom final : public ReconnectingRoom {
    Q_OBJECT
public:
    MemoryRoom(MemoryHub& hub, RoomOptions options, QObject* parent = nullptr);
    ~MemoryRoom() override;

    // The hub's deliveries belong to one session; a later session ignores older ones.
    [[nodiscard]] quint64 session() const { return m_session; }

    // What the hub delivers (always queued).
    void onJoined(const QString& room, const MemoryMember& me, const QList<MemoryMember>& others);
    void onParticipantJoined(const MemoryMember& member);
    void onParticipantUpdated(const ParticipantInfo& info);
    void onParticipantLeft(const QString& identity);
    void onData(const std::optional<QString>& sender, const QByteArray& bytes);
    void onStream(const std::optional<QString>& sender, const ByteStreamInfo& info, const QByteArray& bytes);
    void onTrackPublished(const QString& identity, const Publication::Info& info);
    void onTrackMuted(const QString& identity, const QString& sid, bool muted);
    void onTrackUnpublished(const QString& identity, const QString& sid);
    void onActiveSpeakers(const QStringList& identities);
    void onDropped();
    void onRemoved(DisconnectReason reason);

    // What the local participant and the publications call.
    [[nodiscard]] MemoryHub* hub() const;
    void requireJoined(const QString& operation) const;
    void applySubscription(Publication& publication, bool subscribed);

protected:
    [[nodiscard]] std::optional<QString> checkUrl(const QUrl& url) const override;
    void openTransport(bool rejoin) override;
    void closeTransport(bool sayGoodbye) override;
    [[nodiscard]] LocalParticipant* makeLocalParticipant(const ParticipantInfo& me) override;
    void connectionReset(const QString& why) override;

private:
    void addPublications(const QString& identity, const QList<Publication::Info>& tracks, bool announce);
    void autoSubscribe(const QString& identity);

    QPointer<MemoryHub> m_hub;
    quint64 m_session = 0;
    bool m_registered = false;
    std::vector<std::weak_ptr<ByteStreamReader>> m_readers;
};

}  // namespace kv::room::sfu
