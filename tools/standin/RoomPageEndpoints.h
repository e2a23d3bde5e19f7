#pragma once

#include "HeldAnswers.h"

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QSet>

#include <optional>

namespace kv::standin {

class StandIn;

// What the room page reads beside the session, the rockets: POST
// "/rooms/<id>/rocket/fire" and GET "/rooms/<id>/rocket/status". Only royal members who entered
// the room fire; each account has its seeded rockets (data/room/rockets.json), a 61 s cooldown
// and a room boost of 10 min per rocket; a fire tells the room and every other room with
// members through the signal server.
class RoomPageEndpoints final : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 cooldownMs = 61000;
    static constexpr qint64 boostMs = 10 * 60 * 1000;

    explicit RoomPageEndpoints(StandIn& standIn);
    ~RoomPageEndpoints() override;

    [[nodiscard]] static RoomPageEndpoints& of(StandIn& standIn);

    // A server "system" announcement to everyone in the room.
    void announce(const QString& room, const QString& text);
    // Switches of both rocket calls: a status other than 200, a reply of the test's choosing, a
    // body that is not JSON, and holding requests unanswered (turning it off answers them with
    // the forced reply, else a plain refusal).
    void setRocketStatusCode(std::optional<int> status) { m_forcedStatus = status; }
    void forceRocketReply(std::optional<QJsonObject> reply) { m_forcedReply = std::move(reply); }
    void setRocketBodyNotJson(bool on) { m_notJson = on; }
    void setRocketHold(bool on);
    [[nodiscard]] int heldRocketCalls() const { return m_held.size(); }
    // The account's royal time has ended: its fires answer "royal_expired".
    void expireRoyal(const QString& name) { m_expired.insert(name); }
    void setRockets(const QString& name, int rockets) { m_rockets.insert(name, rockets); }
    [[nodiscard]] int fireCount() const { return m_fires; }
    // Sends an announcement and a rocket of another room into room 1001 20 s after its first join.
    void enableBannerDemo();

private:
    bool forced(QHttpServerResponder& resp);
    void fire(const QString& room, const QString& user, QHttpServerResponder& resp);
    void status(const QString& room, const QString& user, QHttpServerResponder& resp);

    StandIn& m_standIn;
    QHash<QString, int> m_rockets;           // by account name
    QHash<QString, qint64> m_lastFire;       // by account name, epoch ms
    QHash<QString, qint64> m_boostUntil;     // by room
    QSet<QString> m_expired;
    std::optional<int> m_forcedStatus;
    std::optional<QJsonObject> m_forcedReply;
    bool m_notJson = false;
    bool m_hold = false;
    bool m_demoArmed = false;
    int m_fires = 0;
    HeldAnswers m_held;
};

}  // namespace kv::standin
