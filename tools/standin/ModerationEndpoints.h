#pragma once

#include "HeldAnswers.h"
#include "RawAnswers.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QHttpServerRequest;
class QHttpServerResponder;

namespace kv::standin {

class StandIn;
struct RoomGrant;

// One moderation or microphone request as it came over the wire.
struct ModerationRequest {
    QString kind;    // "mod" or "mic"
    QString action;  // "kick", "ban-global", "co/add" ...
    QString target;  // the room id as sent, still encoded
    QString roomId;  // decoded
    QString userId;  // the bearer's user; empty without one
    bool hadBody = false;
    QByteArray raw;  // the body as it came
    QList<QString> bodyKeys;
    QJsonObject body;
};

// The room's moderation and microphone actions: POST "/rooms/<id>/mod/" + kick, ban,
// ban-global, unban, warn, view-ip, block, unblock, clear-chat, and POST "/rooms/<id>/mic/" +
// give, co/add, take, kick, renew. The server checks everything itself, in this order: the
// bearer (401), the caller entered the room and holds the action's right ("no_permission"), the
// fields ("missing_fields"), the target and feature ("invalid_target"), not myself
// ("cannot_act_on_self"), the rank ("hierarchy"), a global ban of a guest
// ("guest_not_bannable"). Refusals are 403 {"ok": false, "reason"}; a full co-speaker row 409.
// Effects reach the room through the signal server as "moderation" and "mic_state" packets.
// "view-ip" answers the address of the member's entry with the country and flag seeded for it in
// data/room/ip-lookup.json; a guest named "Quiet Qamar" has no address on record.
class ModerationEndpoints final : public QObject {
    Q_OBJECT
public:
    explicit ModerationEndpoints(StandIn& standIn);
    ~ModerationEndpoints() override;

    [[nodiscard]] static ModerationEndpoints& of(StandIn& standIn);

    // A fixed answer for one action ("mod/kick", "mic/give" ...), whatever the request.
    void setRawAnswer(const QString& action, int status, QByteArray body);
    void clearRawAnswers() { m_raw.clear(); }
    // While held, requests are recorded and left unanswered; releasing answers them.
    void setHeld(bool held);
    [[nodiscard]] const QList<ModerationRequest>& requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }

Q_SIGNALS:
    void requestReceived(const QString& action);

private:
    struct Reply {
        int status = 200;
        QJsonObject body;
    };
    void serve(const QString& kind, const QString& action, const QString& roomId, const QHttpServerRequest& req,
               QHttpServerResponder&& resp);
    void respond(const ModerationRequest& r, QHttpServerResponder& resp);
    Reply moderate(const ModerationRequest& r, const RoomGrant& actor);
    Reply moveSeats(const ModerationRequest& r, const RoomGrant& actor);
    [[nodiscard]] bool mayMod(const ModerationRequest& r, const RoomGrant& actor) const;
    [[nodiscard]] bool mayMic(const ModerationRequest& r, const RoomGrant& actor) const;
    [[nodiscard]] QJsonObject viewIp(const RoomGrant& target) const;

    StandIn& m_standIn;
    QJsonObject m_ipSeed;
    RawAnswers m_raw;
    QList<ModerationRequest> m_requests;
    bool m_holding = false;
    HeldAnswers m_held;
};

}  // namespace kv::standin
