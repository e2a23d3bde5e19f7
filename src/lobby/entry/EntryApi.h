#pragma once

#include "core/identity/DeviceAnchors.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace kv::core {
class ApiClient;
}

namespace kv::lobby {

// What one room entry sends: the trimmed name, the password as typed, the trimmed member
// code, the picked avatar, the install id and the device anchors.
struct EntryRequest {
    QString roomId;
    QString name;
    QString password;
    QString code;
    std::optional<QString> avatar;
    QString deviceId;
    core::DeviceAnchors fingerprint;
    bool royal = false;                // token call only
    std::optional<QString> lockCode;   // token call only
    std::optional<bool> hidden;        // moderator login only
};

// The room entry's calls. Its coroutines hold the client, not this object, so a temporary
// will do: EntryApi(api).joinToken(...).
class EntryApi final {
public:
    explicit EntryApi(core::ApiClient& api) : m_api(api) {}

    // All with the token; a join answer on 200.
    // POST "/livekit/token": reason and body, tag "livekitToken".
    QCoro::Task<QJsonObject> joinToken(EntryRequest request);
    // POST "/royal/login": the server's reason, else "royal login <status>".
    QCoro::Task<QJsonObject> royalLogin(EntryRequest request);
    // POST "/rooms/<id>/orange/login": the server's reason, else "orange login <status>".
    QCoro::Task<QJsonObject> orangeLogin(EntryRequest request);
    // POST "/rooms/<id>/master/login": the server's reason, else "login <status>".
    QCoro::Task<QJsonObject> masterLogin(EntryRequest request);
    // POST "/rooms/<id>/moderator/login": as the master login, except that an answer asking
    // for a visibility choice ("needsVisibilityChoice" true) is given whatever its status.
    QCoro::Task<QJsonObject> moderatorLogin(EntryRequest request);
    // GET "/avatars" with the token: the "avatars" list; "avatars: <status>" otherwise.
    QCoro::Task<QJsonArray> avatars();
    // POST "/royal/change-password" and "/orange/change-password" without the token: the
    // decoded object whatever the status.
    QCoro::Task<QJsonObject> changeRoyalPassword(QString name, QString royalCode, QString newPassword);
    QCoro::Task<QJsonObject> changeOrangePassword(QString roomId, QString name, QString orangeCode,
                                                  QString newPassword);

private:
    core::ApiClient& m_api;
};

}  // namespace kv::lobby
