#pragma once

#include "HeldAnswers.h"
#include "RawAnswers.h"
#include "RoomEntryEndpoints.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QHttpServerRequest;
class QHttpServerResponder;

namespace kv::standin {

class StandIn;

// One admin request as it came.
struct AdminRequest {
    QString route;     // e.g. "camera-access"
    QString target;    // the room id as sent, still encoded
    QString roomId;    // decoded
    QString userId;    // the bearer's user; empty without one
    QList<QString> bodyKeys;
    QJsonObject body;
};

// The room's administration as the server keeps it: per room its current settings (seeded
// from data/entry/accounts.json; the join answer reads them here) and its members (each entry
// records id, name, role, permissions and colour key). Every admin call is the bearer's user's
// (401 without one); its rights are the recorded ones, a staff role passing every key.
//
// PUT "/rooms/<id>/media/camera-access" and ".../private-access" need "room.access_control",
// ".../mic-access" "room.mic_times"; a refusal is 200 {"ok": false, "reason": "no_permission"},
// an unknown level "invalid_value"; a save answers {"ok": true, "value": v} and tells the room
// {"type": "system", "camAccess" | "pmAccess" | "micAccess": v}.
//
// ".../media/lock" ("room.lock") takes {"mode", "code", "reason"}: "open", "code" with four
// ASCII digits ("invalid_code") or "none" with a reason of at most 120; the next guest entry
// follows it, and nothing goes to the room. ".../media/background" ("room.background") takes
// "none" or a URL of the catalogue, ".../media/bar-colors" ("room.bar_colors") a "top" and a
// "bottom" bar whose colours are "#RRGGBB" or null; both tell the room. ".../media/welcome"
// ("room.welcome_msg") takes a text of at most 500 and "#RRGGBB" or null colours, kept for
// the next entry's "welcomeMessage". Anything else is "invalid_value".
class RoomAdmin final : public QObject {
    Q_OBJECT
public:
    explicit RoomAdmin(StandIn& standIn);
    ~RoomAdmin() override;

    [[nodiscard]] static RoomAdmin& of(StandIn& standIn);

    // ---- settings ----
    [[nodiscard]] QJsonObject settings(const QString& roomId) const;
    // Whether a setting was changed since the seed.
    [[nodiscard]] bool changedSince(const QString& roomId, const QString& key) const;
    void setSetting(const QString& roomId, const QString& key, const QJsonValue& value);

    // ---- members ----
    void recordMember(const QString& roomId, const RoomGrant& grant);
    [[nodiscard]] std::optional<RoomGrant> member(const QString& roomId, const QString& userId) const;
    [[nodiscard]] bool allows(const QString& roomId, const QString& userId, const QString& key) const;
    // The room's camera level for one member: "everyone", "moderators" (a staff role or any
    // recorded key) or "none"; an unknown level lets nobody in.
    [[nodiscard]] bool allowsCamera(const QString& roomId, const QString& userId) const;
    // The moderation rank of a role: admin > support > master > orange > any room role > guest.
    // An actor acts on a target only from a strictly higher rank.
    [[nodiscard]] static int rankOf(const QString& role);
    [[nodiscard]] static bool outranks(const QString& actorRole, const QString& targetRole);
    // A staff role passes every right.
    [[nodiscard]] static bool isStaffRole(const QString& role);

    // ---- bans: a banned user's next entry is refused, in one room or (everywhere) in all ----
    // details: what the banned list shows of it ("name", "byName", "byRole", "reason",
    // "createdAt"); a global ban is listed in the room it was made from.
    void ban(const QString& roomId, const QString& userId, bool everywhere, bool withIp,
             const QJsonObject& details = {});
    // Whether there was a ban of this user in this room (or everywhere) to lift.
    bool unban(const QString& roomId, const QString& userId);
    // "room" or "global" while banned; none otherwise.
    [[nodiscard]] std::optional<QString> banOf(const QString& roomId, const QString& userId) const;
    // The room's bans as the banned list gives them: {"uid", and the details}, oldest first.
    [[nodiscard]] QJsonArray bannedIn(const QString& roomId) const;
    // The room's own bans (not the global ones) and putting such a copy back.
    [[nodiscard]] QJsonArray roomBansCopy(const QString& roomId) const;
    void restoreRoomBans(const QString& roomId, const QJsonArray& copy);
    // The recorded members of a room, each {"uid", "role", "permissions", "colorKey"}.
    [[nodiscard]] QJsonArray rolesCopy(const QString& roomId) const;

    // Changes a member's role and tells the room with a "role_update" moderation packet.
    void setMemberRole(const QString& roomId, const QString& userId, const QString& role, const QJsonArray& permissions,
                       const std::optional<QString>& colorKey);

    // ---- switches ----
    // A fixed answer for one route ("camera-access" ...), whatever the request.
    void setRawAnswer(const QString& route, int status, QByteArray body);
    void clearRawAnswers() { m_raw.clear(); }
    // While held, requests are recorded and left unanswered; releasing answers them.
    void setHeld(bool held);
    [[nodiscard]] const QList<AdminRequest>& requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }

Q_SIGNALS:
    void requestReceived(const QString& route);

private:
    struct Reply {
        int status = 200;
        QJsonObject body;
    };
    void serveMedia(const QString& route, const QString& target, const QString& roomId, const QHttpServerRequest& req,
                    QHttpServerResponder&& resp);
    void respond(const AdminRequest& r, QHttpServerResponder& resp);
    Reply accessLevel(const AdminRequest& r, const char* permission, const char* settingKey, const char* liveKey);
    Reply lock(const AdminRequest& r);
    Reply background(const AdminRequest& r);
    Reply barColors(const AdminRequest& r);
    Reply welcome(const AdminRequest& r);
    void logSettingChange(const AdminRequest& r, const QJsonObject& before);
    void tellRoom(const QString& roomId, const QString& key, const QJsonValue& value);

    StandIn& m_standIn;
    QJsonObject m_seed;
    QHash<QString, QJsonObject> m_changes;
    QHash<QString, QHash<QString, RoomGrant>> m_members;
    RawAnswers m_raw;
    QList<AdminRequest> m_requests;
    bool m_holding = false;
    HeldAnswers m_held;
    QHash<QString, QHash<QString, bool>> m_roomBans;  // room -> user -> with the address
    QHash<QString, bool> m_globalBans;
    struct BanDetails {
        QString roomId;
        QJsonObject details;
        quint64 order = 0;
    };
    QHash<QString, QHash<QString, BanDetails>> m_banDetails;  // room -> user (room bans)
    QHash<QString, BanDetails> m_globalDetails;                // user -> where and how
    quint64 m_banOrder = 0;
};

}  // namespace kv::standin
