#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <qcoro/qcorotask.h>

#include <optional>

namespace kv::core {
class ApiClient;
}

namespace kv::profile {

// The profile, post, comment, album and visitor calls. Reading calls give an empty result for
// any status but 200; the others give the decoded answer whatever the status ("ok", "reason",
// "error"). A body that is not a JSON object, and a network failure, are thrown. Its coroutines
// hold the client, not this object, so a temporary will do.
class ProfileApi final {
public:
    explicit ProfileApi(core::ApiClient& api) : m_api(api) {}

    // GET "/profiles/<uid>", "?visitorName=" the trimmed name when not blank.
    QCoro::Task<std::optional<QVariantMap>> getProfile(QString uid, std::optional<QString> visitorName = std::nullopt);
    // PATCH "/profiles/me" with only the given keys.
    QCoro::Task<QJsonObject> updateProfile(std::optional<QString> avatar, std::optional<QString> cover,
                                           std::optional<QString> bio);
    QCoro::Task<QList<QVariantMap>> getUserPosts(QString uid);
    QCoro::Task<QJsonObject> createPost(QStringList images, QString text);
    QCoro::Task<QJsonObject> deletePost(QString postId);
    QCoro::Task<QJsonObject> likePost(QString postId);
    QCoro::Task<QList<QVariantMap>> getComments(QString postId);
    QCoro::Task<QJsonObject> addComment(QString postId, QString text, std::optional<QString> parentId = std::nullopt);
    QCoro::Task<QJsonObject> deleteComment(QString commentId);
    QCoro::Task<QList<QVariantMap>> getAlbum(QString uid);
    QCoro::Task<QJsonObject> addAlbumImage(QString image);
    QCoro::Task<QJsonObject> deleteAlbumImage(QString imageId);
    // The list under "visitors"; elements that are not objects are left out.
    QCoro::Task<QList<QVariantMap>> getMyVisitors();
    // True exactly when the answer is 200 and "active" is true.
    QCoro::Task<bool> getActiveStories(QString uid);

    [[nodiscard]] static bool succeeded(const QJsonObject& answer);
    // "reason", else "error", else "" (texts only).
    [[nodiscard]] static QString reasonOf(const QJsonObject& answer);

private:
    core::ApiClient& m_api;
};

}  // namespace kv::profile
