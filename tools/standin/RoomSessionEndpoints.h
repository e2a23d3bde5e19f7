#pragma once

#include "HeldAnswers.h"

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <optional>

class QHttpServerRequest;
class QHttpServerResponder;

namespace kv::standin {

class StandIn;

// The room's own server side: the microphone queue ("/rooms/<id>/mic", ".../mic/request",
// ".../mic/release"), the blocks (".../mod/blocks"), the rejoin (".../rejoin") and
// "/session/leave". The caller is the bearer's user id, which is its SFU identity; every call
// needs a member that entered the room, and the server checks the microphone rights itself.
// Each queue change goes to the room as a "mic_state" packet of the server.
//
// Test and development hooks send the server's "moderation" and "system" packets; the same
// are reachable by hand at POST "/dev/rooms/<id>/moderation" and ".../system" from loopback;
// ".../drop" {"identity"} loses a member's connection, ".../sfu" {"away", "backAfterMs"} sends
// the SFU away and back.
class RoomSessionEndpoints final : public QObject {
    Q_OBJECT
public:
    explicit RoomSessionEndpoints(StandIn& standIn);
    ~RoomSessionEndpoints() override;

    [[nodiscard]] static RoomSessionEndpoints& of(StandIn& standIn);

    // A "moderation" packet to the room; kick and ban then remove the member, block and
    // unblock change the room's blocks.
    void sendModeration(const QString& roomId, QJsonObject event);
    // A "moderation" packet to the listed members only (a warning goes to its target alone).
    void sendModerationTo(const QString& roomId, QJsonObject event, const QStringList& destinations);
    // The room's kept blocks, in the object form with "by".
    [[nodiscard]] QJsonObject blocksOf(const QString& roomId);
    // Puts a kept copy of the blocks back (a backup's restore).
    void setBlocks(const QString& roomId, const QJsonObject& blocks) { m_blocks.insert(roomId, blocks); }

    // ---- the seats as a moderator moves them; each change tells the room the new state ----
    [[nodiscard]] bool isSeated(const QString& roomId, const QString& user) const;
    [[nodiscard]] bool isQueued(const QString& roomId, const QString& user) const;
    [[nodiscard]] std::optional<QString> primaryOf(const QString& roomId) const;
    // The target becomes the primary speaker; the one before loses the seat.
    void giveSeat(const QString& roomId, const QString& target);
    // The target joins the co-speakers; false (nothing changed) when the row is full.
    bool addCoSpeaker(const QString& roomId, const QString& target);
    // The target leaves every seat and the queue.
    void dropFromMic(const QString& roomId, const QString& target);
    // A new turn for the primary speaker, or (open) one without a time limit; false without one.
    bool renewTurn(const QString& roomId, bool open);
    void sendSystem(const QString& roomId, QJsonObject keys);
    // The microphone state as the room is told it.
    [[nodiscard]] QJsonObject micState(const QString& roomId) const;
    // Ends the current speaker's turn now, as the turn timer would.
    void endTurn(const QString& roomId);
    void setAccessMic(const QString& roomId, const QString& access) { m_accessMic.insert(roomId, access); }

    // Rejoins fail with this status and reason while set (0 = off).
    void setRejoinRefusal(int status, const QString& reason = QStringLiteral("rejoin_refused"))
    {
        m_rejoinStatus = status;
        m_rejoinReason = reason;
    }
    // While set, a rejoin answer carries no "role", "colorKey" nor "permissions".
    void setRejoinWithoutRole(bool without) { m_rejoinWithoutRole = without; }
    // While held, "/session/leave" calls are recorded and left unanswered.
    void setLeaveHeld(bool held);
    [[nodiscard]] const QStringList& sessionLeaves() const { return m_leaves; }
    [[nodiscard]] const QStringList& rejoins() const { return m_rejoins; }

    // The seeds' regulars sit in their rooms from the moment the stand-in listens.
    void seedResidents();

Q_SIGNALS:
    void sessionLeaveReceived(const QString& userId);

private:
    struct Queue {
        std::optional<QString> primary;
        QStringList coSpeakers;
        QStringList waiting;
        int remaining = 0;
        int activeLimit = 2;
        bool openTime = false;  // the turn has no time limit
        std::shared_ptr<QTimer> turn;
    };
    struct Reply {
        int status = 200;
        QJsonObject body;
    };

    void routeRoom(const char* tail, const char* method, Reply (RoomSessionEndpoints::*handler)(const QString&, const QString&, const QHttpServerRequest&));
    void serveRoom(const QString& roomId, const QHttpServerRequest& req, QHttpServerResponder&& resp, const char* method,
                   Reply (RoomSessionEndpoints::*handler)(const QString&, const QString&, const QHttpServerRequest&));
    Reply getMic(const QString& roomId, const QString& user, const QHttpServerRequest& req);
    Reply requestMic(const QString& roomId, const QString& user, const QHttpServerRequest& req);
    Reply releaseMic(const QString& roomId, const QString& user, const QHttpServerRequest& req);
    Reply blocks(const QString& roomId, const QString& user, const QHttpServerRequest& req);
    Reply rejoin(const QString& roomId, const QString& user, const QHttpServerRequest& req);
    void serveLeave(const QHttpServerRequest& req, QHttpServerResponder&& resp);
    void serveDev(const QString& roomId, const QString& kind, const QHttpServerRequest& req, QHttpServerResponder&& resp);

    void ensureBlocks(const QString& roomId);
    Queue& queue(const QString& roomId);
    void removeFromQueue(const QString& roomId, const QString& user);
    void promote(const QString& roomId);
    void startTurn(const QString& roomId);
    void broadcast(const QString& roomId);
    [[nodiscard]] QString accessMic(const QString& roomId) const;

    StandIn& m_standIn;
    QJsonObject m_seed;
    int m_turnSeconds = 120;
    bool m_residentsSeeded = false;
    bool m_rejoinWithoutRole = false;
    QHash<QString, Queue> m_queues;
    QHash<QString, QJsonObject> m_blocks;
    QHash<QString, QString> m_accessMic;
    int m_rejoinStatus = 0;
    QString m_rejoinReason;
    bool m_leaveHeld = false;
    HeldAnswers m_heldLeaves;
    QStringList m_leaves;
    QStringList m_rejoins;
};

}  // namespace kv::standin
