#pragma once

#include "room/screen/RoleColors.h"

#include <QList>

#include <qcoro/qcorotask.h>

namespace kv::core {
class ApiClient;
}

namespace kv::chat {

// The role-colour catalogue call. A temporary will do.
class RoleColorsApi final {
public:
    explicit RoleColorsApi(core::ApiClient& api) : m_api(api) {}

    // GET "/role-colors" with the bearer token: the rows on 200 only, else ApiError
    // "roleColors: <status>"; a body that is not a list of objects is an error too.
    QCoro::Task<QList<room::RoleColorRow>> roleColors();

private:
    core::ApiClient& m_api;
};

}  // namespace kv::chat
