/*
 * Reads, creates and deletes stories through the shared client. The two list calls turn a missing
 * answer into an empty list, while createStory() takes the raw response and lets publishAnswer()
 * make one result object of it. Each coroutine reads m_api before it first suspends, so a resumed
 * call does not need the StoryApi object.
 */
#include "profile/stories/StoryApi.h"

#include "core/api/ApiClient.h"

#include <QJsonDocument>

namespace kv::profile {

using core::ApiClient;
using Verb = ApiClient::Verb;

namespace {
// Has the "ok" and "reason" fields, so the dialog reads a local refusal with the same helpers as a
// server answer.
QJsonObject refusal(const QString& reason)
{
    return {{QStringLiteral("ok"), false}, {QStringLiteral("reason"), reason}};
}
}  // namespace

QCoro::Task<QList<QVariantMap>> StoryApi::getStories(QString userId, std::optional<QString> viewerName)
{
    ApiClient& api = m_api;
    QUrlQuery query;
    // The name is sent trimmed, and a blank one adds no parameter at all.
    if (viewerName && !viewerName->trimmed().isEmpty())
        query.addQueryItem(QStringLiteral("viewerName"), viewerName->trimmed());
    ApiClient::Call call{Verb::get, api.url(QStringList{QStringLiteral("stories"), userId}, query), true, std::nullopt,
                         QStringLiteral("stories")};
    const std::optional<QJsonValue> answer = co_await api.orDefault(std::move(call));
    if (!answer)
        co_return QList<QVariantMap>{};
    co_return ApiClient::decodeList(*answer, QStringLiteral("stories"));
}

QCoro::Task<QJsonObject> StoryApi::createStory(std::optional<QString> media, QString text)
{
    ApiClient& api = m_api;
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    // Without a picture the key is left out rather than sent as null; "text" is sent even when
    // empty.
    if (media)
        json["media"] = media->toStdString();
    json["text"] = text.toStdString();
    ApiClient::Call call{Verb::post, api.url({u"stories"}), true, ApiClient::jsonBody(json), QStringLiteral("stories")};
    // The raw response is needed here because the status decides the reason. An exception passes
    // on to the caller.
    const core::HttpResponse answer = co_await api.send(std::move(call));
    co_return publishAnswer(answer);
}

QJsonObject StoryApi::publishAnswer(const core::HttpResponse& answer)
{
    // The status is tested before the body, so 413 and 5xx give these reasons whatever the body
    // holds.
    if (answer.status == 413)
        return refusal(QStringLiteral("too_large"));
    if (answer.status >= 500)
        return refusal(QStringLiteral("server_error"));
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(answer.body, &error);
    // Other statuses keep their JSON object, so a refusal with its own reason reaches the caller
    // unchanged.
    if (error.error == QJsonParseError::NoError && doc.isObject())
        return doc.object();
    // A JSON array on 200 gives "bad_response"; an HTML page on 404 gives "http_404".
    return refusal(answer.status == 200 ? QStringLiteral("bad_response")
                                        : QStringLiteral("http_") + QString::number(answer.status));
}

QCoro::Task<QJsonObject> StoryApi::deleteStory(QString storyId)
{
    ApiClient& api = m_api;
    ApiClient::Call call{Verb::del, api.url({u"stories", storyId}), true, std::nullopt, QStringLiteral("stories")};
    co_return co_await api.anyStatus(std::move(call));
}

QCoro::Task<QList<QVariantMap>> StoryApi::getStoryViewers(QString storyId)
{
    ApiClient& api = m_api;
    ApiClient::Call call{Verb::get, api.url({u"stories", storyId, u"viewers"}), true, std::nullopt,
                         QStringLiteral("stories/viewers")};
    const std::optional<QJsonValue> answer = co_await api.orDefault(std::move(call));
    // Callers see a failed fetch as a story without viewers.
    if (!answer)
        co_return QList<QVariantMap>{};
    co_return ApiClient::decodeList(*answer, QStringLiteral("viewers"));
}

}  // namespace kv::profile
