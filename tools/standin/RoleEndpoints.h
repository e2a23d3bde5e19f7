#pragma once

#include "HeldAnswers.h"
#include "RawAnswers.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QHttpServerRequest;
class QHttpServerResponder;

namespace kv::standin {

class StandIn;
struct RoomGrant;

// One role request as it came over the wire.
struct RoleRequest {
    QString method;  // "GET", "POST", "PATCH", "PUT", "DELETE"
    QString route;   // "roles", "role", "royal-mod", "role-pin", "orange/lookup", "orange/adopt", "orange"
    QString path;    // the path as sent, still encoded
    QString roomId;  // decoded
    QString name;    // the role or member-code name of the path, decoded
    QString userId;  // the bearer's user; empty without one
    QByteArray raw;
    QList<QString> bodyKeys;
    QJsonObject body;
};

// The rooms' roles, royal moderators, role PIN and member codes, seeded from
// data/room/roles.json, on the members RoomAdmin records:
//   GET/POST "/rooms/<id>/roles", PATCH/DELETE "/rooms/<id>/roles/<name>",
//   POST "/rooms/<id>/royal-mod" (with "colorKey" a grant, without one a removal),
//   GET/PUT "/rooms/<id>/role-pin", POST ".../orange/lookup", ".../orange/adopt",
//   DELETE ".../orange/<name>".
// Roles and royal grants need a staff role or "room.manage_mods" (403 "no_permission"); the
// PIN and member codes need an owner role ("canSet"). "support" and "admin" are exempt from the
// PIN. Every removal (role, royal moderator, member code) checks the PIN itself: 5 wrong tries
// per room lock it for 15 minutes; a right one resets the count.
// A created role signs in through the moderator login with its password.
class RoleEndpoints final : public QObject {
    Q_OBJECT
public:
    explicit RoleEndpoints(StandIn& standIn);
    ~RoleEndpoints() override;

    [[nodiscard]] static RoleEndpoints& of(StandIn& standIn);

    // ---- reading ----
    // The room's role rows as GET answers them (no password), in order.
    [[nodiscard]] QJsonArray roles(const QString& roomId) const;
    [[nodiscard]] std::optional<QJsonObject> role(const QString& roomId, const QString& name) const;
    [[nodiscard]] bool hasPin(const QString& roomId) const { return m_pins.contains(roomId); }
    [[nodiscard]] int wrongPinTries(const QString& roomId) const { return m_tries.value(roomId); }
    [[nodiscard]] bool pinLocked(const QString& roomId) const;
    // The moderator login's account of a room role: name, password, role, colorKey, permissions.
    [[nodiscard]] std::optional<QJsonObject> loginAccount(const QString& roomId, const QString& name) const;
    // A login took the role.
    void claim(const QString& roomId, const QString& name, const QString& userId);

    // ---- switches ----
    void endPinLock(const QString& roomId);
    void clearPin(const QString& roomId) { m_pins.remove(roomId); }
    // A fixed answer for one "METHOD route" ("DELETE role", "GET roles" ...), whatever the request.
    void setRawAnswer(const QString& methodRoute, int status, QByteArray body);
    void clearRawAnswers() { m_raw.clear(); }
    // While held, requests are recorded and left unanswered; releasing answers them in order.
    void setHeld(bool held);
    [[nodiscard]] int heldCount() const { return m_held.size(); }
    // Answers the request held last, the others staying held.
    void releaseNewest();
    // Takes a role away behind the client's back.
    void dropRole(const QString& roomId, const QString& name);
    [[nodiscard]] const QList<RoleRequest>& requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }

Q_SIGNALS:
    void requestReceived(const QString& route);

private:
    struct Reply {
        int status = 200;
        QJsonObject body;
        std::optional<QJsonArray> list;  // answered instead of the body
    };
    void serve(const QString& route, const QStringList& args, const QHttpServerRequest& req,
               QHttpServerResponder&& resp);
    void respond(const RoleRequest& r, QHttpServerResponder& resp);
    Reply answer(const RoleRequest& r);
    Reply decide(const RoleRequest& r);
    void logChange(const RoleRequest& r, bool hadPin);
    Reply listRoles(const RoleRequest& r, const RoomGrant& actor) const;
    Reply createRole(const RoleRequest& r, const RoomGrant& actor);
    Reply updateRole(const RoleRequest& r, const RoomGrant& actor);
    Reply deleteRole(const RoleRequest& r, const RoomGrant& actor);
    Reply royal(const RoleRequest& r, const RoomGrant& actor);
    Reply pinState(const RoleRequest& r, const RoomGrant& actor) const;
    Reply setPin(const RoleRequest& r, const RoomGrant& actor);
    Reply lookup(const RoleRequest& r) const;
    Reply adopt(const RoleRequest& r);
    Reply removeOrange(const RoleRequest& r, const RoomGrant& actor);
    // None when the removal may go on; else the refusal.
    std::optional<Reply> checkPin(const QString& roomId, const RoomGrant& actor, const QJsonValue& pin);
    [[nodiscard]] bool mayManage(const RoleRequest& r, const RoomGrant& actor) const;
    [[nodiscard]] std::optional<QJsonObject> colorRow(const QString& key) const;
    [[nodiscard]] int colorRank(const QString& key) const;
    [[nodiscard]] bool outranksColor(const RoomGrant& actor, const QString& colorKey) const;
    [[nodiscard]] int indexOf(const QString& roomId, const QString& name) const;
    [[nodiscard]] std::optional<QJsonObject> code(const QString& code) const;

    StandIn& m_standIn;
    int m_quota = 12;
    QHash<QString, QList<QJsonObject>> m_roles;  // room -> rows with their passwords
    QHash<QString, QString> m_pins;
    QHash<QString, int> m_tries;
    QHash<QString, QDateTime> m_lockedUntil;
    QJsonArray m_codes;
    QHash<QString, QString> m_codeRooms;  // code -> room it was adopted into
    RawAnswers m_raw;
    QList<RoleRequest> m_requests;
    bool m_holding = false;
    HeldAnswers m_held;
};

}  // namespace kv::standin
