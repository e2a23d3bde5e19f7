#include "admin/ModerationApi.h"

#include "core/api/ApiClient.h"

namespace kv::admin {

using core::ApiClient;
using nlohmann::ordered_json;

namespace {

ordered_json target(const QString& uid)
{
    ordered_json body;
    body["targetUid"] = uid.toStdString();
    return body;
}

ordered_json targetWith(const QString& uid, const char* key, ordered_json value)
{
    ordered_json body = target(uid);
    body[key] = std::move(value);
    return body;
}

}  // namespace

QCoro::Task<ModerationAnswer> ModerationApi::modAction(QString roomId, QString action, ordered_json body)
{
    ApiClient& api = m_api;
    if (body.is_null())
        body = ordered_json::object();
    ApiClient::Call call{ApiClient::Verb::post, api.url({u"rooms", roomId, u"mod", action}), true,
                         ApiClient::jsonBody(body), QStringLiteral("mod/") + action};
    const core::HttpResponse answer = co_await api.send(std::move(call));
    co_return ModerationAnswer::fromResponse(answer);
}

QCoro::Task<ModerationAnswer> ModerationApi::micAction(QString roomId, QString action,
                                                       std::optional<ordered_json> body)
{
    ApiClient& api = m_api;
    QStringList segments{QStringLiteral("rooms"), roomId, QStringLiteral("mic")};
    segments += action.split(QLatin1Char('/'));
    std::optional<QByteArray> sent;
    if (body)
        sent = ApiClient::jsonBody(*body);
    ApiClient::Call call{ApiClient::Verb::post, api.url(segments), true, std::move(sent),
                         QStringLiteral("mic/") + action};
    const core::HttpResponse answer = co_await api.send(std::move(call));
    co_return ModerationAnswer::fromMicResponse(answer, action);
}

QCoro::Task<ModerationAnswer> ModerationApi::kick(QString roomId, QString targetUid)
{
    return modAction(std::move(roomId), QStringLiteral("kick"), target(targetUid));
}

QCoro::Task<ModerationAnswer> ModerationApi::banRoom(QString roomId, QString targetUid, bool banIp)
{
    return modAction(std::move(roomId), QStringLiteral("ban"), targetWith(targetUid, "banIp", banIp));
}

QCoro::Task<ModerationAnswer> ModerationApi::banGlobal(QString roomId, QString targetUid, bool banIp)
{
    return modAction(std::move(roomId), QStringLiteral("ban-global"), targetWith(targetUid, "banIp", banIp));
}

QCoro::Task<ModerationAnswer> ModerationApi::unban(QString roomId, QString targetUid)
{
    return modAction(std::move(roomId), QStringLiteral("unban"), target(targetUid));
}

QCoro::Task<ModerationAnswer> ModerationApi::warn(QString roomId, QString targetUid, QString text)
{
    return modAction(std::move(roomId), QStringLiteral("warn"), targetWith(targetUid, "text", text.toStdString()));
}

QCoro::Task<ModerationAnswer> ModerationApi::viewIp(QString roomId, QString targetUid)
{
    return modAction(std::move(roomId), QStringLiteral("view-ip"), target(targetUid));
}

QCoro::Task<ModerationAnswer> ModerationApi::blockFeature(QString roomId, QString targetUid, QString feature)
{
    return modAction(std::move(roomId), QStringLiteral("block"),
                     targetWith(targetUid, "feature", feature.toStdString()));
}

QCoro::Task<ModerationAnswer> ModerationApi::unblockFeature(QString roomId, QString targetUid, QString feature)
{
    return modAction(std::move(roomId), QStringLiteral("unblock"),
                     targetWith(targetUid, "feature", feature.toStdString()));
}

QCoro::Task<ModerationAnswer> ModerationApi::clearRoomChat(QString roomId)
{
    return modAction(std::move(roomId), QStringLiteral("clear-chat"), ordered_json::object());
}

QCoro::Task<ModerationAnswer> ModerationApi::giveMic(QString roomId, QString targetUid)
{
    return micAction(std::move(roomId), QStringLiteral("give"), target(targetUid));
}

QCoro::Task<ModerationAnswer> ModerationApi::addCoSpeaker(QString roomId, std::optional<QString> targetUid)
{
    std::optional<ordered_json> body;
    if (targetUid)
        body = target(*targetUid);
    return micAction(std::move(roomId), QStringLiteral("co/add"), std::move(body));
}

QCoro::Task<ModerationAnswer> ModerationApi::takeMic(QString roomId)
{
    return micAction(std::move(roomId), QStringLiteral("take"), std::nullopt);
}

QCoro::Task<ModerationAnswer> ModerationApi::kickFromMic(QString roomId, QString targetUid)
{
    return micAction(std::move(roomId), QStringLiteral("kick"), target(targetUid));
}

QCoro::Task<ModerationAnswer> ModerationApi::renewMic(QString roomId, bool openTime)
{
    ordered_json body;
    body["openTime"] = openTime;
    return micAction(std::move(roomId), QStringLiteral("renew"), std::move(body));
}

}  // namespace kv::admin
