/*
 * Builds the HTTP calls of a room and hands them to the shared client. The methods differ in how
 * they treat the answer: strict where a JSON object is needed, send where the body is not looked
 * at, reasonAndBody for a rejoin. Arguments are taken by value because the caller's strings may be
 * gone while a coroutine is suspended.
 */
#include "room/RoomApi.h"

#include "core/api/ApiClient.h"
#include "core/net/JsonDecodeError.h"
#include "room/RoomBlocks.h"



namespace kv::room {

using core::ApiClient;

namespace {

// Stops an answer that is valid JSON but an array or a plain value. The tag names the call in the
// error text, as in "micState: expected a JSON object".
QJsonObject objectOf(const QJsonValue& v, const char* tag)
{
    if (!v.isObject())
        throw core::JsonDecodeError(QStringLiteral("%1: expected a JSON object").arg(QLatin1String(tag)));
    return v.toObject();
}
}  // namespace

QCoro::Task<QJsonObject> RoomApi::requestMic(QString roomId)
{
    ApiClient& api = m_api;
    ApiClient::Call call{ApiClient::Verb::post, api.url({u"rooms", roomId, u"mic", u"request"}), true, std::nullopt,
                         QStringLiteral("requestMic")};
    const QJsonValue v = co_await api.strict(std::move(call));
    co_return objectOf(v, "requestMic");
}

QCoro::Task<> RoomApi::releaseMic(QString roomId)
{
    ApiClient& api = m_api;
    ApiClient::Call call{ApiClient::Verb::post, api.url({u"rooms", roomId, u"mic", u"release"}), true, std::nullopt,
                         QStringLiteral("releaseMic")};
    (void)co_await api.send(std::move(call));
}

QCoro::Task<QJsonObject> RoomApi::fetchMicState(QString roomId)
{
    ApiClient& api = m_api;
    ApiClient::Call call{ApiClient::Verb::get, api.url({u"rooms", roomId, u"mic"}), true, std::nullopt,
                         QStringLiteral("micState")};
    const QJsonValue v = co_await api.strict(std::move(call));
    co_return objectOf(v, "micState");
}

QCoro::Task<QJsonObject> RoomApi::roomBlocks(QString roomId)
{
    ApiClient& api = m_api;
    ApiClient::Call call{ApiClient::Verb::get, api.url({u"rooms", roomId, u"mod", u"blocks"}), true, std::nullopt,
                         QStringLiteral("roomBlocks")};
    const QJsonValue v = co_await api.strict(std::move(call));
    co_return RoomBlocks::ofAnswer(v);
}

QCoro::Task<QJsonObject> RoomApi::rejoin(QString roomId, QString name, std::optional<QString> avatar,
                                         QString deviceId, core::DeviceAnchors fingerprint)
{
    ApiClient& api = m_api;
    // Without an avatar the key is left out of the body; no null is sent in its place.
    nlohmann::ordered_json body;
    body["name"] = name.toStdString();
    if (avatar)
        body["avatar"] = avatar->toStdString();
    body["deviceId"] = deviceId.toStdString();
    body["fingerprint"] = fingerprint.toJson();
    ApiClient::Call call{ApiClient::Verb::post, api.url({u"rooms", roomId, u"rejoin"}), true, ApiClient::jsonBody(body),
                         QStringLiteral("rejoinRoom")};
    co_return co_await api.reasonAndBody(std::move(call));
}

QCoro::Task<> RoomApi::notifyLeaveSession()
{
    ApiClient& api = m_api;
    // Nothing escapes from here, so the session's leave task goes on to dispose of the client it
    // owns even when the request fails.
    try {
        ApiClient::Call call{ApiClient::Verb::post, api.url({u"session", u"leave"}), true, std::nullopt,
                             QStringLiteral("sessionLeave")};
        (void)co_await api.send(std::move(call));
    } catch (...) {
        // Leaving never fails visibly; the next entry waits a bounded time for it anyway.
    }
}

}  // namespace kv::room
