/*
 * Fetches the role colours and converts the JSON reply to rows, throwing when its shape is wrong.
 */
#include "chat/RoleColorsApi.h"

#include "core/api/ApiClient.h"
#include "core/net/JsonDecodeError.h"

namespace kv::chat {

using core::ApiClient;

QCoro::Task<QList<room::RoleColorRow>> RoleColorsApi::roleColors()
{
    // A local reference, so the coroutine does not read this after suspending and the object may
    // be gone.
    ApiClient& api = m_api;
    ApiClient::Call call{ApiClient::Verb::get, api.url({u"role-colors"}), true, std::nullopt,
                         QStringLiteral("roleColors")};
    const QJsonValue v = co_await api.strict(std::move(call));
    auto rows = room::readRoleColorRows(v);
    if (!rows)
        throw core::JsonDecodeError(QStringLiteral("roleColors: expected a JSON list of objects"));
    co_return *rows;
}

}  // namespace kv::chat
