/*
 * Turns a room id and a day count into one authorised request and passes on the client's decoded
 * answer.
 */
#include "admin/RoomStatsApi.h"

#include "core/api/ApiClient.h"

#include <QUrlQuery>

namespace kv::admin {

using core::ApiClient;

QCoro::Task<QJsonObject> RoomStatsApi::roomStats(QString roomId, int days)
{
    // Read before the first suspension; afterwards the coroutine no longer needs this object.
    ApiClient& api = m_api;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("days"), QString::number(days));
    ApiClient::Call call{ApiClient::Verb::get, api.url({u"rooms", roomId, u"stats"}, query), true, {},
                         QStringLiteral("stats")};
    co_return co_await api.neverFails(std::move(call));
}

}  // namespace kv::admin
