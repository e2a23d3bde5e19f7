/*
 * Builds a feed that fetches the role colours through the API and listens for changes of their
 * table. roleColorsStream() only assembles it; the provider takes both clients from the scope and
 * also starts it.
 */
#include "chat/RoleColorsFeed.h"

#include "chat/RoleColorsApi.h"
#include "core/api/ServiceProviders.h"
#include "core/backend/RealtimeClient.h"
#include "core/feeds/FeedProviders.h"

namespace kv::chat {

namespace {

QCoro::Task<room::RoleColors> fetchRoleColors(core::ApiClient& api)
{
    // The temporary lives until the end of this full expression, the wait included.
    const QList<room::RoleColorRow> rows = co_await RoleColorsApi(api).roleColors();
    co_return room::parseRoleColors(rows);
}

}  // namespace

std::unique_ptr<core::Feed<room::RoleColors>> roleColorsStream(core::ApiClient& api,
                                                               core::backend::RealtimeClient& realtime,
                                                               const QList<std::chrono::milliseconds>& retry)
{
    core::RealtimeFeedOptions o;
    o.channel = QStringLiteral("public:role_colors");
    core::backend::PostgresChangeFilter table;
    table.table = QStringLiteral("role_colors");
    o.filters = {table};
    // Set only when given, so an empty list does not wipe the default delays.
    if (!retry.isEmpty())
        o.retryBackoff = retry;
    // The fetcher keeps a reference, so the API client must outlive the feed.
    return std::make_unique<core::Feed<room::RoleColors>>(realtime, std::move(o),
                                                          [&api] { return fetchRoleColors(api); });
}

const core::Provider<core::Feed<room::RoleColors>> roleColorsProvider{
    "roleColors", [](core::Scope& s) {
        auto feed = roleColorsStream(s.read(core::apiClientProvider), s.read(core::realtimeClientProvider));
        feed->start();
        return feed;
    }};

}  // namespace kv::chat
