#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "SfuTokens.h"

#include <memory>
#include <optional>
#include <vector>

class QHttpServerRequest;
class QHttpServerResponder;

namespace kv::standin {

class StandIn;

// What the stand-in let one member into a room with: its SFU member and its rights.
struct RoomGrant {
    SfuMember member;
    QJsonArray permissions;
    QString address;  // where the entry came from
    // How it came in: "guest", "royal", "orange" (member code), "master" or "moderator".
    QString login = QStringLiteral("guest");
    [[nodiscard]] bool staffOrPermitted() const { return member.role != QLatin1String("guest") || !permissions.isEmpty(); }
};

// One entry request as it arrived.
struct EntryRequest {
    QString path;    // the route, e.g. "/rooms/<id>/orange/login" with the decoded id in roomId
    QString roomId;  // for the room logins: the id as the server decoded it from the path
    QJsonObject body;
    QList<QString> bodyKeys;  // in the order they were sent
    bool hadBearer = false;
    QString address;  // the caller's address
};

// The room entry API: "/livekit/token", "/royal/login", "/rooms/<id>/orange/login",
// "/rooms/<id>/master/login", "/rooms/<id>/moderator/login", the two password changes and
// "/avatars". Seeded from data/entry/accounts.json (room states, guest refusals, royal,
// member-code, master and moderator accounts). A success carries the SFU URL and a token of
// the stand-in's one token function, with the seeded member's metadata.
//
// To try by hand in room 1001: any guest name; "Royal Rana" / "crown pass" / "ROYAL1" (royal);
// "Orange Omar" / "orange pass" / "ORANGE7" (member code); "Mod Mazen" / "mod pass" and
// "Master Mona" / "master pass" (staff); "Game Gala" / "game pass" (a moderator login, not staff, holding
// "game.start"). One role per room settings key, each a moderator login: "Lock Lina" / "lock pass"
// (only "room.lock", with a colour key), "Kick Kamal" / "kick only pass" (only "mic.kick"), "Logs Layla",
// "Reports Rami", "Exits Ehab", "Bans Basma", "Mic Times Mai", "Welcome Wafa", "Backdrop Badr",
// "Colours Cala", "Mods Munir" (see data/entry/accounts.json). Room 1003 asks for the code 2468,
// 1004 is locked.
class RoomEntryEndpoints final : public QObject {
    Q_OBJECT
public:
    explicit RoomEntryEndpoints(StandIn& standIn);
    ~RoomEntryEndpoints() override;

    [[nodiscard]] static RoomEntryEndpoints& of(StandIn& standIn);

    // A fixed answer for one route name (as in EntryRequest::path), whatever the request.
    void setRawAnswer(const QString& path, int status, QByteArray body, QByteArray contentType = "application/json");
    void clearRawAnswers() { m_raw.clear(); }
    // While held, requests are recorded and left unanswered; releasing answers them.
    void setHeld(bool held);
    // The avatar list fails with this status (0 = off).
    void setAvatarsFailStatus(int status) { m_avatarsFail = status; }

    [[nodiscard]] const QList<EntryRequest>& requests() const { return m_requests; }
    [[nodiscard]] QStringList paths() const;
    void clearRequests() { m_requests.clear(); }

    // What the last entry of this user into this room granted; none when it never entered.
    [[nodiscard]] std::optional<RoomGrant> grant(const QString& roomId, const QString& userId) const;
    // The seeded room state ("accessMic", "nowPlaying" ...).
    [[nodiscard]] QJsonObject roomState(const QString& roomId) const { return m_rooms.value(roomId).toObject(); }

    // The password a seeded royal or member-code account has now (after changes).
    [[nodiscard]] std::optional<QString> royalPassword(const QString& name) const;
    // Whether a seeded entry account of this room (or a royal one) carries the name.
    [[nodiscard]] bool seededName(const QString& roomId, const QString& name) const;
    // The password of a room's "master" or "moderator" account now; none for an unknown one.
    [[nodiscard]] std::optional<QString> accountPassword(const QString& login, const QString& roomId,
                                                         const QString& name) const;
    // Changes it; false for an unknown account.
    bool setAccountPassword(const QString& login, const QString& roomId, const QString& name, const QString& password);

Q_SIGNALS:
    void requestReceived(const QString& path);

private:
    struct Answer {
        int status = 200;
        QJsonObject body;
    };
    void route(const QString& path, bool withRoom);
    void serve(const QString& path, const QString& roomId, const QHttpServerRequest& req, QHttpServerResponder&& resp);
    Answer answer(const EntryRequest& r, const QString& userId);
    Answer token(const EntryRequest& r, const QString& userId) const;
    Answer royalLogin(const EntryRequest& r) const;
    Answer roomLogin(const EntryRequest& r, const QString& userId, const char* kind) const;
    Answer changePassword(const EntryRequest& r, bool royal);
    Answer avatars() const;
    [[nodiscard]] std::optional<Answer> roomRefusal(const QString& roomId) const;
    [[nodiscard]] QJsonObject joinAnswer(const QString& roomId, const QString& userId, const QString& name,
                                         const QJsonObject& account, const char* kind, bool hidden,
                                         const QString& address) const;
    [[nodiscard]] std::optional<Answer> banRefusal(const QString& roomId, const QString& userId) const;

    StandIn& m_standIn;
    QJsonObject m_rooms;
    QJsonObject m_guestRefusals;
    QJsonArray m_royal;
    QJsonArray m_orange;
    QJsonArray m_masters;
    QJsonArray m_moderators;
    struct Raw {
        int status;
        QByteArray body;
        QByteArray contentType;
    };
    QHash<QString, Raw> m_raw;
    int m_avatarsFail = 0;
    QList<EntryRequest> m_requests;
    bool m_holding = false;
    struct Held {
        EntryRequest request;
        QString userId;
        bool authorized;
        std::unique_ptr<QHttpServerResponder> responder;
    };
    std::vector<Held> m_held;
    void respond(const EntryRequest& r, const std::optional<QString>& user, QHttpServerResponder& resp);
};

}  // namespace kv::standin
