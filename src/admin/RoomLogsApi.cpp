/*
 * Reads a room's logs and banned list and clears a log. The two reads go through strict() and
 * throw when the JSON has the wrong shape, while clearing uses send() and hands the response to
 * ModerationAnswer, so a refusal reaches the caller as a value.
 */
#include "admin/RoomLogsApi.h"

#include "core/api/ApiClient.h"
#include "core/net/JsonDecodeError.h"

#include <QJsonArray>

namespace kv::admin {

using core::ApiClient;

QCoro::Task<QJsonObject> RoomLogsApi::roomLogs(QString roomId)
{
    ApiClient& api = m_api;
    ApiClient::Call call{ApiClient::Verb::get, api.url({u"rooms", roomId, u"logs"}), true, {}, QStringLiteral("logs")};
    const QJsonValue answer = co_await api.strict(std::move(call));
    if (!answer.isObject())
        throw core::JsonDecodeError(QStringLiteral("logs: not an object"));
    co_return answer.toObject();
}

// The kind becomes the last path segment and part of the call's label: "exit_log" gives
// "logs/exit_log".
QCoro::Task<ModerationAnswer> RoomLogsApi::clearLog(QString roomId, QString kind)
{
    ApiClient& api = m_api;
    ApiClient::Call call{ApiClient::Verb::del, api.url({u"rooms", roomId, u"logs", kind}), true, {},
                         QStringLiteral("logs/") + kind};
    const core::HttpResponse answer = co_await api.send(std::move(call));
    co_return ModerationAnswer::fromResponse(answer);
}

QCoro::Task<QList<QVariantMap>> RoomLogsApi::bannedList(QString roomId)
{
    ApiClient& api = m_api;
    ApiClient::Call call{ApiClient::Verb::get, api.url({u"rooms", roomId, u"mod", u"banned"}), true, {},
                         QStringLiteral("bannedList")};
    const QJsonValue answer = co_await api.strict(std::move(call));
    if (!answer.isArray())
        throw core::JsonDecodeError(QStringLiteral("bannedList: not a list"));
    // All or nothing: one element that is no object throws away the rows gathered so far. An empty
    // array gives an empty list.
    QList<QVariantMap> rows;
    for (const QJsonValue& v : answer.toArray()) {
        if (!v.isObject())
            throw core::JsonDecodeError(QStringLiteral("bannedList: an element is not an object"));
        rows << v.toObject().toVariantMap();
    }
    co_return rows;
}

}  // namespace kv::admin
