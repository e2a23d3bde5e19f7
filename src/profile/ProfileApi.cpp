/*
 * Builds the HTTP calls of the profile pages and unpacks their answers. Changing calls go through
 * answered(), which hands back refusals too, so that callers can pass the object to succeeded()
 * and reasonOf(). List reads mostly go through listed(), which turns a missing answer into an
 * empty list. Arguments are taken by value, so each coroutine owns them across its waits.
 */
#include "profile/ProfileApi.h"

#include "core/api/ApiClient.h"
#include "cosmetics/CosmeticsApi.h"

namespace kv::profile {

using core::ApiClient;
using Verb = ApiClient::Verb;

namespace {
QCoro::Task<QJsonObject> answered(ApiClient& api, Verb verb, QStringList path, std::optional<QByteArray> body)
{
    // The tag is the path joined with slashes: "posts", "7", "like" gives "posts/7/like".
    const QString tag = path.join(QLatin1Char('/'));
    ApiClient::Call call{verb, api.url(path), true, std::move(body), tag};
    co_return co_await api.anyStatus(std::move(call));
}

QCoro::Task<QList<QVariantMap>> listed(ApiClient& api, QStringList path, QString key)
{
    const QString tag = path.join(QLatin1Char('/'));
    ApiClient::Call call{Verb::get, api.url(path), true, std::nullopt, tag};
    const std::optional<QJsonValue> answer = co_await api.orDefault(std::move(call));
    // No answer and an answer without entries both give an empty list, so the caller cannot tell
    // them apart; exceptions pass through.
    if (!answer)
        co_return QList<QVariantMap>{};
    co_return ApiClient::decodeList(*answer, key);
}

}  // namespace

QCoro::Task<std::optional<QVariantMap>> ProfileApi::getProfile(QString uid, std::optional<QString> visitorName)
{
    // A QCoro::Task starts running at once, so m_api is read while this object still exists; after
    // a wait only the local reference may be used. The other methods do the same.
    ApiClient& api = m_api;
    co_return co_await cosmetics::CosmeticsApi(api).getProfile(std::move(uid), std::move(visitorName));
}

QCoro::Task<QJsonObject> ProfileApi::updateProfile(std::optional<QString> avatar, std::optional<QString> cover,
                                                   std::optional<QString> bio)
{
    ApiClient& api = m_api;
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    // None leaves the key out, while an empty text is sent as "". With only a bio of "Hi" the body
    // is {"bio":"Hi"}; with nothing given it is {}.
    if (avatar)
        json["avatar"] = avatar->toStdString();
    if (cover)
        json["cover"] = cover->toStdString();
    if (bio)
        json["bio"] = bio->toStdString();
    QByteArray body = ApiClient::jsonBody(json);
    QStringList path{QStringLiteral("profiles"), QStringLiteral("me")};
    co_return co_await answered(api, Verb::patch, std::move(path), std::move(body));
}

QCoro::Task<QList<QVariantMap>> ProfileApi::getUserPosts(QString uid)
{
    ApiClient& api = m_api;
    QStringList path{QStringLiteral("profiles"), uid, QStringLiteral("posts")};
    co_return co_await listed(api, std::move(path), QStringLiteral("posts"));
}

QCoro::Task<QJsonObject> ProfileApi::createPost(QStringList images, QString text)
{
    ApiClient& api = m_api;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const QString& i : images)
        list.push_back(i.toStdString());
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["text"] = text.toStdString();
    // The key is sent even without pictures: the text "Hi" alone gives {"text":"Hi","images":[]}.
    json["images"] = list;
    QByteArray body = ApiClient::jsonBody(json);
    QStringList path{QStringLiteral("profiles"), QStringLiteral("me"), QStringLiteral("posts")};
    co_return co_await answered(api, Verb::post, std::move(path),
                                std::move(body));
}

QCoro::Task<QJsonObject> ProfileApi::deletePost(QString postId)
{
    ApiClient& api = m_api;
    QStringList path{QStringLiteral("posts"), postId};
    co_return co_await answered(api, Verb::del, std::move(path), std::nullopt);
}

QCoro::Task<QJsonObject> ProfileApi::likePost(QString postId)
{
    ApiClient& api = m_api;
    QStringList path{QStringLiteral("posts"), postId, QStringLiteral("like")};
    // The request has no body and names only the post, so it does not say whether a like is being
    // set or taken back.
    co_return co_await answered(api, Verb::post, std::move(path), std::nullopt);
}

QCoro::Task<QList<QVariantMap>> ProfileApi::getComments(QString postId)
{
    ApiClient& api = m_api;
    QStringList path{QStringLiteral("posts"), postId, QStringLiteral("comments")};
    co_return co_await listed(api, std::move(path),
                              QStringLiteral("comments"));
}

QCoro::Task<QJsonObject> ProfileApi::addComment(QString postId, QString text, std::optional<QString> parentId)
{
    ApiClient& api = m_api;
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["text"] = text.toStdString();
    // A top-level comment has no "parentId" key at all, rather than a null one.
    if (parentId)
        json["parentId"] = parentId->toStdString();
    QByteArray body = ApiClient::jsonBody(json);
    QStringList path{QStringLiteral("posts"), postId, QStringLiteral("comments")};
    co_return co_await answered(api, Verb::post, std::move(path),
                                std::move(body));
}

QCoro::Task<QJsonObject> ProfileApi::deleteComment(QString commentId)
{
    ApiClient& api = m_api;
    QStringList path{QStringLiteral("comments"), commentId};
    co_return co_await answered(api, Verb::del, std::move(path), std::nullopt);
}

QCoro::Task<QList<QVariantMap>> ProfileApi::getAlbum(QString uid)
{
    ApiClient& api = m_api;
    QStringList path{QStringLiteral("profiles"), uid, QStringLiteral("album")};
    co_return co_await listed(api, std::move(path), QStringLiteral("album"));
}

QCoro::Task<QJsonObject> ProfileApi::addAlbumImage(QString image)
{
    ApiClient& api = m_api;
    // nlohmann reads a braced list of text-and-value pairs as an object, so this gives {"image":
    // ...} and not an array.
    QByteArray body = ApiClient::jsonBody({{"image", image.toStdString()}});
    QStringList path{QStringLiteral("profiles"), QStringLiteral("me"), QStringLiteral("album")};
    co_return co_await answered(api, Verb::post, std::move(path),
                                std::move(body));
}

QCoro::Task<QJsonObject> ProfileApi::deleteAlbumImage(QString imageId)
{
    ApiClient& api = m_api;
    QStringList path{QStringLiteral("album"), imageId};
    co_return co_await answered(api, Verb::del, std::move(path), std::nullopt);
}

QCoro::Task<QList<QVariantMap>> ProfileApi::getMyVisitors()
{
    ApiClient& api = m_api;
    ApiClient::Call call{Verb::get, api.url({u"profiles", u"me", u"visitors"}), true, std::nullopt,
                         QStringLiteral("profiles/me/visitors")};
    const std::optional<QJsonValue> answer = co_await api.orDefault(std::move(call));
    QList<QVariantMap> out;
    if (!answer || !answer->isObject())
        co_return out;
    // toArray() gives an empty array when "visitors" is missing or is not an array, so the loop
    // then adds nothing.
    for (const QJsonValue& v : answer->toObject().value(QLatin1String("visitors")).toArray())
        if (v.isObject())
            out.append(v.toObject().toVariantMap());
    co_return out;
}

QCoro::Task<bool> ProfileApi::getActiveStories(QString uid)
{
    ApiClient& api = m_api;
    // The tag is a fixed text without the uid, unlike the tags joined from the path.
    ApiClient::Call call{Verb::get, api.url({u"stories", uid, u"active"}), true, std::nullopt,
                         QStringLiteral("stories/active")};
    const std::optional<QJsonValue> answer = co_await api.orDefault(std::move(call));
    // Comparing with QJsonValue(true) accepts only a real boolean: 1, "true" or a missing key
    // gives false.
    co_return answer && answer->isObject() && answer->toObject().value(QLatin1String("active")) == QJsonValue(true);
}

bool ProfileApi::succeeded(const QJsonObject& answer)
{
    // The same strict test: an "ok" that is missing, 1 or "true" is no success.
    return answer.value(QLatin1String("ok")) == QJsonValue(true);
}

QString ProfileApi::reasonOf(const QJsonObject& answer)
{
    // An empty or non-text "reason" does not hide the "error": {"reason":"","error":"full"} gives
    // "full".
    for (const char* key : {"reason", "error"}) {
        const QJsonValue v = answer.value(QLatin1String(key));
        if (v.isString() && !v.toString().isEmpty())
            return v.toString();
    }
    return {};
}

}  // namespace kv::profile
