#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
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
struct RoomGrant;

// The pages of a room's owners, each checking the bearer's recorded rights itself (401 without
// a bearer):
// - GET "/rooms/<id>/mod/banned" ("user.ban_room" or a staff role, else 403 "no_permission"):
//   the bans made through the stand-in, {"uid", "name", "byName", "byRole", "reason",
//   "createdAt"}, after the room's seeded bans (some without "name", one with only "byName",
//   one with only "byRole").
// - "/rooms/<id>/backup" GET, POST, DELETE and POST ".../backup/restore" (master, support,
//   admin, else 403 {"reason": "forbidden"}): one copy per room of the members' roles, the
//   room's bans and its blocks; restore puts them back. GET {"backup": {"exists", "savedAt",
//   "moderators", "bans", "blocks"}}; the changes {"ok": true}; nothing to restore or delete 404
//   {"reason": "no_backup"}.
// - GET "/rooms/<id>/stats?days=7|30" (master, support, admin, else 403 {"ok": false, "reason":
//   "forbidden"}; other days 400 "invalid_days"): one "list" entry a day back from today (with a
//   0, a 1 and a peak of 1000), 24 "hours", "peakHour", ranked "mods". Room 1004 answers
//   "unavailable"; room 1005 has 23 "hours".
class StaffPagesEndpoints final : public QObject {
    Q_OBJECT
public:
    explicit StaffPagesEndpoints(StandIn& standIn);
    ~StaffPagesEndpoints() override;

    [[nodiscard]] static StaffPagesEndpoints& of(StandIn& standIn);

    // A fixed answer for one route ("backup", "backup/restore", "stats", "banned"), whatever
    // the request.
    void setRawAnswer(const QString& route, int status, QByteArray body);
    void clearRawAnswers() { m_raw.clear(); }
    // While held, the route's requests wait; releasing answers them in order. Stats can be held
    // for one period only ("stats:7").
    void setHeld(const QString& route, bool held);
    [[nodiscard]] int received(const QString& route) const { return m_received.value(route); }

Q_SIGNALS:
    void requestReceived(const QString& route);

private:
    struct Reply {
        int status = 200;
        QJsonObject body;
        std::optional<QJsonArray> list;  // the banned list answers a bare list
    };
    using Handler = std::function<Reply(const QString& roomId, const RoomGrant& caller, const QHttpServerRequest&)>;
    void serve(const QString& route, const QString& holdKey, const QString& roomId, const QHttpServerRequest& req,
               QHttpServerResponder&& resp, const Handler& handler);
    Reply banned(const QString& roomId, const RoomGrant& caller);
    Reply backup(const QString& roomId, const RoomGrant& caller, const QHttpServerRequest& req);
    Reply restore(const QString& roomId, const RoomGrant& caller);
    Reply stats(const QString& roomId, const RoomGrant& caller, const QHttpServerRequest& req);
    void seedBans(const QString& roomId);

    StandIn& m_standIn;
    struct Raw {
        int status;
        QByteArray body;
    };
    QHash<QString, Raw> m_raw;
    QHash<QString, int> m_received;
    QHash<QString, bool> m_holding;
    struct Held {
        QString key;
        std::unique_ptr<QHttpServerResponder> responder;
        std::function<void(QHttpServerResponder&)> answer;
    };
    std::vector<Held> m_held;
    QHash<QString, QJsonObject> m_backups;
    QHash<QString, bool> m_seeded;
};

}  // namespace kv::standin
