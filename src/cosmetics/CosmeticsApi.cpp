#include "cosmetics/CosmeticsApi.h"

#include "core/api/ApiClient.h"

#include <QUrlQuery>

namespace kv::cosmetics {

using core::ApiClient;

namespace {
QCoro::Task<QJsonObject> patchMe(ApiClient& api, QString what, QByteArray body)
{
    ApiClient::Call call{ApiClient::Verb::patch, api.url({u"profiles", u"me", what}), true, std::move(body),
                         QStringLiteral("profiles/me/") + what};
    co_return co_await api.anyStatus(std::move(call));
}
}  // namespace

QCoro::Task<QJsonObject> CosmeticsApi::setFrame(QString slug)
{
    ApiClient& api = m_api;
    QByteArray body = ApiClient::jsonBody({{"slug", slug.toStdString()}});
    co_return co_await patchMe(api, QStringLiteral("frame"), std::move(body));
}

QCoro::Task<QJsonObject> CosmeticsApi::setCardDesign(QString key)
{
    ApiClient& api = m_api;
    QByteArray body = ApiClient::jsonBody({{"designId", key.toStdString()}});
    co_return co_await patchMe(api, QStringLiteral("card-design"), std::move(body));
}

QCoro::Task<QJsonObject> CosmeticsApi::setRoyalEntry(std::optional<QString> id)
{
    ApiClient& api = m_api;
    nlohmann::ordered_json json;
    json["entryId"] = id ? nlohmann::ordered_json(id->toStdString()) : nlohmann::ordered_json(nullptr);
    QByteArray body = ApiClient::jsonBody(json);
    co_return co_await patchMe(api, QStringLiteral("entry"), std::move(body));
}

QCoro::Task<QJsonObject> CosmeticsApi::setEntryEffect(bool enabled)
{
    ApiClient& api = m_api;
    QByteArray body = ApiClient::jsonBody({{"enabled", enabled}});
    co_return co_await patchMe(api, QStringLiteral("entry-effect"), std::move(body));
}

QCoro::Task<QList<QVariantMap>> CosmeticsApi::getRoyalEntries()
{
    ApiClient& api = m_api;
    ApiClient::Call call{ApiClient::Verb::get, api.url({u"royal-entries"}), true, std::nullopt,
                         QStringLiteral("royal-entries")};
    const std::optional<QJsonValue> answer = co_await api.orDefault(std::move(call));
    if (!answer)
        co_return QList<QVariantMap>{};
    co_return ApiClient::decodeList(*answer, QStringLiteral("entries"));
}

QCoro::Task<std::optional<QVariantMap>> CosmeticsApi::getProfile(QString uid, std::optional<QString> visitorName)
{
    ApiClient& api = m_api;
    QUrlQuery query;
    if (visitorName && !visitorName->trimmed().isEmpty())
        query.addQueryItem(QStringLiteral("visitorName"), visitorName->trimmed());
    ApiClient::Call call{ApiClient::Verb::get, api.url(QStringList{QStringLiteral("profiles"), uid}, query), true,
                         std::nullopt, QStringLiteral("profile")};
    const std::optional<QJsonValue> answer = co_await api.orDefault(std::move(call));
    if (!answer || !answer->isObject())
        co_return std::nullopt;
    const QJsonValue profile = answer->toObject().value(QLatin1String("profile"));
    if (!profile.isObject())
        co_return std::nullopt;
    co_return profile.toObject().toVariantMap();
}

QCoro::Task<std::optional<QString>> CosmeticsApi::profileAvatar(QString uid)
{
    ApiClient& api = m_api;
    const std::optional<QVariantMap> profile = co_await CosmeticsApi(api).getProfile(std::move(uid));
    if (!profile)
        co_return std::nullopt;
    const QVariant avatar = profile->value(QStringLiteral("avatarUrl"));
    co_return avatar.typeId() == QMetaType::QString ? avatar.toString() : QString();
}

bool CosmeticsApi::succeeded(const QJsonObject& answer)
{
    return answer.value(QLatin1String("ok")) == QJsonValue(true);
}

}  // namespace kv::cosmetics
