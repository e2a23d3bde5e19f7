/*
 * Turns each role, PIN and member-code operation into one HTTP call through the shared ApiClient.
 * The changing calls build a URL and an ordered JSON body and end in sendAction(), which reads the
 * reply as a ModerationAnswer. The reading calls build their own Call: the role list throws on a
 * wrong shape, while the PIN state and the code lookup wrap the object that came back. Each method
 * copies the client reference into a local first, so a RoleApi temporary may go while its
 * coroutine is suspended; the ApiClient must live until the call ends.
 */
#include "admin/RoleApi.h"

#include "core/api/ApiClient.h"
#include "core/net/JsonDecodeError.h"

namespace kv::admin {

using core::ApiClient;
using nlohmann::ordered_json;

namespace {

// Starts as an array, so an empty key list is sent as [] and not as null, the value of a
// default-made ordered_json.
ordered_json keyList(const QStringList& keys)
{
    ordered_json list = ordered_json::array();
    for (const QString& k : keys)
        list.push_back(k.toStdString());
    return list;
}

// Starts as an object, so a call without a PIN sends {} and not null. A PIN that is given but
// empty is still sent.
ordered_json pinBody(const std::optional<QString>& pin)
{
    ordered_json body = ordered_json::object();
    if (pin)
        body["pin"] = pin->toStdString();
    return body;
}

// The shared path of the changing calls. The URL, body and tag come by value, so they belong to
// this coroutine and stay valid across the send; api is a reference and must outlive it. The
// status is not tested here but left to fromResponse().
QCoro::Task<ModerationAnswer> sendAction(ApiClient& api, ApiClient::Verb verb, QUrl url, ordered_json body,
                                         QString tag)
{
    ApiClient::Call call{verb, std::move(url), true, ApiClient::jsonBody(body), std::move(tag)};
    const core::HttpResponse answer = co_await api.send(std::move(call));
    co_return ModerationAnswer::fromResponse(answer);
}

}  // namespace

QCoro::Task<QList<RoomRole>> RoleApi::roomRoles(QString roomId)
{
    ApiClient& api = m_api;
    ApiClient::Call call{ApiClient::Verb::get, api.url({u"rooms", roomId, u"roles"}), true, std::nullopt,
                         QStringLiteral("roomRoles")};
    const QJsonValue v = co_await api.strict(std::move(call));
    auto rows = RoomRole::listOf(v);
    // This tests the optional and not the list inside it, so an empty list is returned as it is.
    if (!rows)
        throw core::JsonDecodeError(QStringLiteral("roomRoles: expected a JSON list of objects"));
    co_return *rows;
}

QCoro::Task<ModerationAnswer> RoleApi::createRole(QString roomId, QString name, QString password, QString colorKey,
                                                  QStringList permissions)
{
    ApiClient& api = m_api;
    ordered_json body;
    body["name"] = name.toStdString();
    body["password"] = password.toStdString();
    body["colorKey"] = colorKey.toStdString();
    // Sent even when empty, as [], so a create carries all four keys, unlike the optional ones of
    // addRoyalModerator().
    body["permissions"] = keyList(permissions);
    QUrl url = api.url({u"rooms", roomId, u"roles"});
    co_return co_await sendAction(api, ApiClient::Verb::post, std::move(url), std::move(body),
                                  QStringLiteral("createRole"));
}

QCoro::Task<ModerationAnswer> RoleApi::updateRole(QString roomId, QString roleName, ordered_json changes)
{
    ApiClient& api = m_api;
    // A default-made ordered_json is null; it goes out as {} so that the PATCH body is still an
    // object.
    if (changes.is_null())
        changes = ordered_json::object();
    QUrl url = api.url({u"rooms", roomId, u"roles", roleName});
    co_return co_await sendAction(api, ApiClient::Verb::patch, std::move(url), std::move(changes),
                                  QStringLiteral("updateRole"));
}

QCoro::Task<ModerationAnswer> RoleApi::deleteRole(QString roomId, QString roleName, std::optional<QString> pin)
{
    ApiClient& api = m_api;
    // The role is named in the path, while the PIN travels in the body of the DELETE.
    QUrl url = api.url({u"rooms", roomId, u"roles", roleName});
    co_return co_await sendAction(api, ApiClient::Verb::del, std::move(url), pinBody(pin),
                                  QStringLiteral("deleteRole"));
}

QCoro::Task<ModerationAnswer> RoleApi::addRoyalModerator(QString roomId, QString name,
                                                         std::optional<QString> colorKey,
                                                         std::optional<QStringList> permissions,
                                                         std::optional<QString> pin)
{
    ApiClient& api = m_api;
    ordered_json body;
    body["name"] = name.toStdString();
    if (colorKey)
        body["colorKey"] = colorKey->toStdString();
    // A list that is given but empty is sent as [], which is not the same as leaving the key out.
    if (permissions)
        body["permissions"] = keyList(*permissions);
    if (pin)
        body["pin"] = pin->toStdString();
    QUrl url = api.url({u"rooms", roomId, u"royal-mod"});
    co_return co_await sendAction(api, ApiClient::Verb::post, std::move(url), std::move(body),
                                  QStringLiteral("addRoyalModerator"));
}

QCoro::Task<RolePinState> RoleApi::rolePinState(QString roomId)
{
    ApiClient& api = m_api;
    ApiClient::Call call{ApiClient::Verb::get, api.url({u"rooms", roomId, u"role-pin"}), true, std::nullopt,
                         QStringLiteral("rolePinState")};
    // The object is kept without a status test here, so reading a refusal is up to RolePinState.
    co_return RolePinState{co_await api.anyStatus(std::move(call))};
}

QCoro::Task<ModerationAnswer> RoleApi::setRolePin(QString roomId, QString newPin, std::optional<QString> oldPin)
{
    ApiClient& api = m_api;
    ordered_json body;
    body["newPin"] = newPin.toStdString();
    // Without an old PIN the key is left out rather than sent as null.
    if (oldPin)
        body["oldPin"] = oldPin->toStdString();
    QUrl url = api.url({u"rooms", roomId, u"role-pin"});
    co_return co_await sendAction(api, ApiClient::Verb::put, std::move(url), std::move(body),
                                  QStringLiteral("setRolePin"));
}

QCoro::Task<OrangeLookupAnswer> RoleApi::lookupOrange(QString roomId, QString code)
{
    ApiClient& api = m_api;
    ordered_json body;
    body["code"] = code.toStdString();
    ApiClient::Call call{ApiClient::Verb::post, api.url({u"rooms", roomId, u"orange", u"lookup"}), true,
                         ApiClient::jsonBody(body), QStringLiteral("lookupOrange")};
    // A refusal comes back as a value too: ok() is then false, and a reason of "not_found" makes
    // isUnknownCode() true.
    co_return OrangeLookupAnswer{co_await api.anyStatus(std::move(call))};
}

QCoro::Task<ModerationAnswer> RoleApi::adoptOrange(QString roomId, QString code)
{
    ApiClient& api = m_api;
    ordered_json body;
    body["code"] = code.toStdString();
    QUrl url = api.url({u"rooms", roomId, u"orange", u"adopt"});
    // Unlike the lookup, adopting changes the room, so its reply is judged as a ModerationAnswer.
    co_return co_await sendAction(api, ApiClient::Verb::post, std::move(url), std::move(body),
                                  QStringLiteral("adoptOrange"));
}

QCoro::Task<ModerationAnswer> RoleApi::removeOrange(QString roomId, QString name, std::optional<QString> pin)
{
    ApiClient& api = m_api;
    // Removal goes by the registered name in the path, not by the code that lookup and adopt send
    // in the body.
    QUrl url = api.url({u"rooms", roomId, u"orange", name});
    co_return co_await sendAction(api, ApiClient::Verb::del, std::move(url), pinBody(pin),
                                  QStringLiteral("removeOrange"));
}

}  // namespace kv::admin
