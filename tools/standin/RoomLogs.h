#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>

class QHttpServerRequest;
class QHttpServerResponder;

namespace kv::standin {

class StandIn;

// The room's two logs, seeded per room from data/room/logs.json, with every action of the
// stand-in's moderation and settings endpoints appended live, and a "leave" row (127.0.0.1, a
// flag, a country) for every member who leaves a signal-server room.
//
// GET "/rooms/<id>/logs" {"modReports": [...], "exitLog": [...]}: each list for "room.logs" or
// a staff role, and also "modReports" for "room.mod_reports" and "exitLog" for
// "room.exit_log"; none of these is 403 {"ok": false, "reason": "no_permission"}.
// DELETE "/rooms/<id>/logs/mod_reports|exit_log" for master, support and admin only: the log
// empties and the moderation log gets one "clear_mod_reports" / "clear_exit_log" row.
// 401 without a bearer.
class RoomLogs final : public QObject {
    Q_OBJECT
public:
    explicit RoomLogs(StandIn& standIn);
    ~RoomLogs() override;

    [[nodiscard]] static RoomLogs& of(StandIn& standIn);

    // One moderation row by a member of the room (its name and colour key from its entry).
    void appendAction(const QString& roomId, const QString& actorUid, const QString& action,
                      const QString& targetUid = {}, const QJsonObject& extra = {});
    // Test hooks: a row as it is, at the end of one list ("modReports" or "exitLog").
    void addRow(const QString& roomId, const QString& list, const QJsonValue& row);
    [[nodiscard]] QJsonArray list(const QString& roomId, const QString& list) const;
    void replaceList(const QString& roomId, const QString& list, const QJsonArray& rows) { room(roomId).insert(list, rows); }
    // A fixed answer for every DELETE of a log, whatever the request; status 0 lifts it.
    void setClearAnswer(int status, QByteArray body = "{}")
    {
        m_clearStatus = status;
        m_clearBody = std::move(body);
    }

    // The caller may read / clear; public for the other staff pages' checks.
    [[nodiscard]] static bool isOwnerRole(const QString& role);

private:
    void serveLogs(const QString& roomId, const QHttpServerRequest& req, QHttpServerResponder&& resp);
    void serveClear(const QString& roomId, const QString& kind, const QHttpServerRequest& req,
                    QHttpServerResponder&& resp);
    void memberLeft(const QString& roomId, const QString& uid);
    QJsonObject& room(const QString& roomId);

    StandIn& m_standIn;
    QJsonObject m_seed;
    QHash<QString, QJsonObject> m_rooms;  // room -> {"modReports", "exitLog"}
    int m_clearStatus = 0;
    QByteArray m_clearBody;
};

}  // namespace kv::standin
