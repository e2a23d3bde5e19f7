// The room entry's endpoints of ApiClient.
#include "core/ApiClient.h"
#include "core/JsonDecodeError.h"
#include "core/ApiError.h"

namespace kv::core {

namespace {

using Body = nlohmann::ordered_json;

// The JSON library expects its strings in UTF-8, while QString holds UTF-16.
std::string utf8(const QString& s) { return s.toStdString(); }

// An unset value leaves the key out altogether, it is not sent as null. A set but empty string is
// still sent.
void putOptional(Body& body, const char* key, const std::optional<QString>& value)
{
    if (value)
        body[key] = utf8(*value);
}

}  // namespace

// Separates answers that carry a JSON object from bare failures. A status other than 200 whose
// body does not decode becomes an ApiError made of tag and status, such as "royal login 502";
// everything else, a 200 included, goes on to serverReasonRule.
QJsonObject ApiClient::loginRule(const HttpResponse& answer, const QString& tag)
{
    if (answer.status != 200) {
        try {
            (void)decodeObject(answer);
        } catch (const JsonDecodeError&) {
            throw ApiError(tag + QLatin1Char(' ') + QString::number(answer.status));
        }
    }
    return serverReasonRule(answer, tag);
}

QCoro::Task<QJsonObject> ApiClient::login(Call call)
{
    // Copied before the call is moved into send, because the tag is needed again once the answer
    // is there.
    const QString tag = call.tag;
    const HttpResponse answer = co_await send(std::move(call));
    co_return loginRule(answer, tag);
}

// The request is taken by value, so the coroutine holds its own copy while it is suspended. The
// avatar and lock code appear in the body only when set, and the answer goes through reasonAndBody
// instead of loginRule.
QCoro::Task<QJsonObject> ApiClient::joinToken(EntryRequest r)
{
    Body body;
    body["roomId"] = utf8(r.roomId);
    body["name"] = utf8(r.name);
    body["royal"] = r.royal;
    putOptional(body, "avatar", r.avatar);
    body["deviceId"] = utf8(r.deviceId);
    body["fingerprint"] = r.fingerprint.toJson();
    putOptional(body, "code", r.lockCode);
    Call call{Verb::post, url({u"livekit", u"token"}), true, jsonBody(body), QStringLiteral("livekitToken")};
    co_return co_await reasonAndBody(std::move(call));
}

QCoro::Task<QJsonObject> ApiClient::royalLogin(EntryRequest r)
{
    // Body is an ordered JSON object, so keys are written in the order they are assigned here.
    Body body;
    body["name"] = utf8(r.name);
    body["password"] = utf8(r.password);
    body["royalCode"] = utf8(r.code);
    body["deviceId"] = utf8(r.deviceId);
    body["fingerprint"] = r.fingerprint.toJson();
    Call call{Verb::post, url({u"royal", u"login"}), true, jsonBody(body), QStringLiteral("royal login")};
    co_return co_await login(std::move(call));
}

QCoro::Task<QJsonObject> ApiClient::orangeLogin(EntryRequest r)
{
    Body body;
    body["name"] = utf8(r.name);
    body["password"] = utf8(r.password);
    // The same r.code field that royalLogin sends as royalCode travels here under orangeCode.
    body["orangeCode"] = utf8(r.code);
    body["deviceId"] = utf8(r.deviceId);
    putOptional(body, "avatar", r.avatar);
    body["fingerprint"] = r.fingerprint.toJson();
    // The id is one encoded segment: it cannot move the password to another endpoint.
    Call call{Verb::post, url({u"rooms", r.roomId, u"orange", u"login"}), true, jsonBody(body),
              QStringLiteral("orange login")};
    co_return co_await login(std::move(call));
}

// Unlike the royal and orange logins, this one sends no code: the name, the password and the room
// in the path identify the login.
QCoro::Task<QJsonObject> ApiClient::masterLogin(EntryRequest r)
{
    Body body;
    body["name"] = utf8(r.name);
    body["password"] = utf8(r.password);
    putOptional(body, "avatar", r.avatar);
    body["deviceId"] = utf8(r.deviceId);
    body["fingerprint"] = r.fingerprint.toJson();
    Call call{Verb::post, url({u"rooms", r.roomId, u"master", u"login"}), true, jsonBody(body),
              QStringLiteral("login")};
    co_return co_await login(std::move(call));
}

// Does the work of login itself, because one kind of refusal has to be caught before loginRule
// sees it: an answer asking for a visibility choice is returned to the caller as a normal result.
QCoro::Task<QJsonObject> ApiClient::moderatorLogin(EntryRequest r)
{
    Body body;
    body["name"] = utf8(r.name);
    body["password"] = utf8(r.password);
    body["deviceId"] = utf8(r.deviceId);
    putOptional(body, "avatar", r.avatar);
    body["fingerprint"] = r.fingerprint.toJson();
    // Three cases: unset leaves the key out, while true and false are both sent, so an explicit
    // false differs from no choice.
    if (r.hidden)
        body["hidden"] = *r.hidden;
    Call call{Verb::post, url({u"rooms", r.roomId, u"moderator", u"login"}), true, jsonBody(body),
              QStringLiteral("login")};
    const QString tag = call.tag;
    const HttpResponse answer = co_await send(std::move(call));
    if (answer.status != 200) {
        try {
            const QJsonObject o = decodeObject(answer);
            // Only the JSON boolean true matches; a missing key, the number 1 or the string "true"
            // falls through to loginRule.
            if (o.value(QLatin1String("needsVisibilityChoice")) == QJsonValue(true))
                co_return o;
        } catch (const JsonDecodeError&) {
        }
    }
    // Reached for a 200, for a refusal without the flag and for a body that did not decode;
    // loginRule turns the last into an ApiError.
    co_return loginRule(answer, tag);
}

QCoro::Task<QJsonArray> ApiClient::avatars()
{
    Call call{Verb::get, url({u"avatars"}), true, std::nullopt, QStringLiteral("avatars")};
    const QJsonValue decoded = co_await strict(std::move(call));
    // toObject gives an empty object for any other JSON type, so a wrong top level and a missing
    // key both end in the error below.
    const QJsonValue list = decoded.toObject().value(QLatin1String("avatars"));
    if (!list.isArray())
        throw JsonDecodeError(QStringLiteral("avatars: no \"avatars\" list in the answer"));
    co_return list.toArray();
}

QCoro::Task<QJsonObject> ApiClient::changeRoyalPassword(QString name, QString royalCode, QString newPassword)
{
    Body body;
    body["name"] = utf8(name);
    body["royalCode"] = utf8(royalCode);
    body["newPassword"] = utf8(newPassword);
    Call call{Verb::post, url({u"royal", u"change-password"}), false, jsonBody(body),
              QStringLiteral("changeRoyalPassword")};
    // Goes through anyStatus and not loginRule, so the tag and status error made there does not
    // arise on this path.
    co_return co_await anyStatus(std::move(call));
}

QCoro::Task<QJsonObject> ApiClient::changeOrangePassword(QString roomId, QString name, QString orangeCode,
                                                         QString newPassword)
{
    Body body;
    // The room travels in the body here, whereas orangeLogin puts it in the path.
    body["roomId"] = utf8(roomId);
    body["name"] = utf8(name);
    body["orangeCode"] = utf8(orangeCode);
    body["newPassword"] = utf8(newPassword);
    Call call{Verb::post, url({u"orange", u"change-password"}), false, jsonBody(body),
              QStringLiteral("changeOrangePassword")};
    co_return co_await anyStatus(std::move(call));
}

}  // namespace kv::core
