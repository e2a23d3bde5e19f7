#include "lobby/entry/EntryApi.h"

#include "core/api/ApiClient.h"
#include "core/net/JsonDecodeError.h"

namespace kv::lobby {

using core::ApiClient;

namespace {

using Body = nlohmann::ordered_json;

std::string utf8(const QString& s) { return s.toStdString(); }

void putOptional(Body& body, const char* key, const std::optional<QString>& value)
{
    if (value)
        body[key] = utf8(*value);
}

}  // namespace

QCoro::Task<QJsonObject> EntryApi::joinToken(EntryRequest r)
{
    ApiClient& api = m_api;
    Body body;
    body["roomId"] = utf8(r.roomId);
    body["name"] = utf8(r.name);
    body["royal"] = r.royal;
    putOptional(body, "avatar", r.avatar);
    body["deviceId"] = utf8(r.deviceId);
    body["fingerprint"] = r.fingerprint.toJson();
    putOptional(body, "code", r.lockCode);
    ApiClient::Call call{ApiClient::Verb::post, api.url({u"livekit", u"token"}), true, ApiClient::jsonBody(body), QStringLiteral("livekitToken")};
    co_return co_await api.reasonAndBody(std::move(call));
}

QCoro::Task<QJsonObject> EntryApi::royalLogin(EntryRequest r)
{
    ApiClient& api = m_api;
    Body body;
    body["name"] = utf8(r.name);
    body["password"] = utf8(r.password);
    body["royalCode"] = utf8(r.code);
    body["deviceId"] = utf8(r.deviceId);
    body["fingerprint"] = r.fingerprint.toJson();
    ApiClient::Call call{ApiClient::Verb::post, api.url({u"royal", u"login"}), true, ApiClient::jsonBody(body), QStringLiteral("royal login")};
    co_return co_await api.login(std::move(call));
}

QCoro::Task<QJsonObject> EntryApi::orangeLogin(EntryRequest r)
{
    ApiClient& api = m_api;
    Body body;
    body["name"] = utf8(r.name);
    body["password"] = utf8(r.password);
    body["orangeCode"] = utf8(r.code);
    body["deviceId"] = utf8(r.deviceId);
    putOptional(body, "avatar", r.avatar);
    body["fingerprint"] = r.fingerprint.toJson();
    // The id is one encoded segment: it cannot move the password to another endpoint.
    ApiClient::Call call{ApiClient::Verb::post, api.url({u"rooms", r.roomId, u"orange", u"login"}), true, ApiClient::jsonBody(body),
              QStringLiteral("orange login")};
    co_return co_await api.login(std::move(call));
}

QCoro::Task<QJsonObject> EntryApi::masterLogin(EntryRequest r)
{
    ApiClient& api = m_api;
    Body body;
    body["name"] = utf8(r.name);
    body["password"] = utf8(r.password);
    putOptional(body, "avatar", r.avatar);
    body["deviceId"] = utf8(r.deviceId);
    body["fingerprint"] = r.fingerprint.toJson();
    ApiClient::Call call{ApiClient::Verb::post, api.url({u"rooms", r.roomId, u"master", u"login"}), true, ApiClient::jsonBody(body),
              QStringLiteral("login")};
    co_return co_await api.login(std::move(call));
}

QCoro::Task<QJsonObject> EntryApi::moderatorLogin(EntryRequest r)
{
    ApiClient& api = m_api;
    Body body;
    body["name"] = utf8(r.name);
    body["password"] = utf8(r.password);
    body["deviceId"] = utf8(r.deviceId);
    putOptional(body, "avatar", r.avatar);
    body["fingerprint"] = r.fingerprint.toJson();
    if (r.hidden)
        body["hidden"] = *r.hidden;
    ApiClient::Call call{ApiClient::Verb::post, api.url({u"rooms", r.roomId, u"moderator", u"login"}), true, ApiClient::jsonBody(body),
              QStringLiteral("login")};
    const QString tag = call.tag;
    const core::HttpResponse answer = co_await api.send(std::move(call));
    if (answer.status != 200) {
        try {
            const QJsonObject o = ApiClient::decodeObject(answer);
            if (o.value(QLatin1String("needsVisibilityChoice")) == QJsonValue(true))
                co_return o;
        } catch (const core::JsonDecodeError&) {
        }
    }
    co_return ApiClient::loginRule(answer, tag);
}

QCoro::Task<QJsonArray> EntryApi::avatars()
{
    ApiClient& api = m_api;
    ApiClient::Call call{ApiClient::Verb::get, api.url({u"avatars"}), true, std::nullopt, QStringLiteral("avatars")};
    const QJsonValue decoded = co_await api.strict(std::move(call));
    const QJsonValue list = decoded.toObject().value(QLatin1String("avatars"));
    if (!list.isArray())
        throw core::JsonDecodeError(QStringLiteral("avatars: no \"avatars\" list in the answer"));
    co_return list.toArray();
}

QCoro::Task<QJsonObject> EntryApi::changeRoyalPassword(QString name, QString royalCode, QString newPassword)
{
    ApiClient& api = m_api;
    Body body;
    body["name"] = utf8(name);
    body["royalCode"] = utf8(royalCode);
    body["newPassword"] = utf8(newPassword);
    ApiClient::Call call{ApiClient::Verb::post, api.url({u"royal", u"change-password"}), false, ApiClient::jsonBody(body),
              QStringLiteral("changeRoyalPassword")};
    co_return co_await api.anyStatus(std::move(call));
}

QCoro::Task<QJsonObject> EntryApi::changeOrangePassword(QString roomId, QString name, QString orangeCode,
                                                         QString newPassword)
{
    ApiClient& api = m_api;
    Body body;
    body["roomId"] = utf8(roomId);
    body["name"] = utf8(name);
    body["orangeCode"] = utf8(orangeCode);
    body["newPassword"] = utf8(newPassword);
    ApiClient::Call call{ApiClient::Verb::post, api.url({u"orange", u"change-password"}), false, ApiClient::jsonBody(body),
              QStringLiteral("changeOrangePassword")};
    co_return co_await api.anyStatus(std::move(call));
}

}  // namespace kv::lobby
