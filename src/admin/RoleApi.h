#pragma once

#include "admin/ModerationAnswer.h"
#include "admin/OrangeLookupAnswer.h"
#include "admin/RolePinState.h"
#include "admin/RoomRole.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <optional>

namespace kv::core {
class ApiClient;
}

namespace kv::admin {

// The room's role, royal-moderator, role-PIN and member-code calls, all with the bearer token;
// names in a path are one percent-encoded segment; bodies keep the key order written here.
// Answers are read whatever the status (a body that is not a JSON object throws) and judged by
// the one moderation rule. A temporary will do: RoleApi(api).deleteRole(...).
class RoleApi final {
public:
    explicit RoleApi(core::ApiClient& api) : m_api(api) {}

    // GET "/rooms/<id>/roles": the rows on 200 only, else ApiError "roomRoles: <status>"; a body
    // that is not a list of objects is an error too.
    QCoro::Task<QList<RoomRole>> roomRoles(QString roomId);
    QCoro::Task<ModerationAnswer> createRole(QString roomId, QString name, QString password, QString colorKey,
                                             QStringList permissions);
    // PATCH with the changes as given.
    QCoro::Task<ModerationAnswer> updateRole(QString roomId, QString roleName, nlohmann::ordered_json changes);
    QCoro::Task<ModerationAnswer> deleteRole(QString roomId, QString roleName, std::optional<QString> pin);
    // "name" always; the others each only when given. A grant gives the colour and the keys, a
    // removal neither.
    QCoro::Task<ModerationAnswer> addRoyalModerator(QString roomId, QString name, std::optional<QString> colorKey,
                                                    std::optional<QStringList> permissions,
                                                    std::optional<QString> pin);
    QCoro::Task<RolePinState> rolePinState(QString roomId);
    QCoro::Task<ModerationAnswer> setRolePin(QString roomId, QString newPin, std::optional<QString> oldPin);
    QCoro::Task<OrangeLookupAnswer> lookupOrange(QString roomId, QString code);
    QCoro::Task<ModerationAnswer> adoptOrange(QString roomId, QString code);
    QCoro::Task<ModerationAnswer> removeOrange(QString roomId, QString name, std::optional<QString> pin);

private:
    core::ApiClient& m_api;
};

}  // namespace kv::admin
