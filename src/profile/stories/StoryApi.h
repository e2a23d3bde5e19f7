#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <qcoro/qcorotask.h>

#include <optional>

namespace kv::core {
class ApiClient;
struct HttpResponse;
}

namespace kv::profile {

// The story calls. Its coroutines hold the client, not this object.
class StoryApi final {
public:
    explicit StoryApi(core::ApiClient& api) : m_api(api) {}

    // GET "/stories/<uid>" ("?viewerName=" when given and not blank): the list under "stories";
    // empty for any status but 200.
    QCoro::Task<QList<QVariantMap>> getStories(QString userId, std::optional<QString> viewerName);
    // POST "/stories" {"media"?, "text"}: see publishAnswer.
    QCoro::Task<QJsonObject> createStory(std::optional<QString> media, QString text);
    QCoro::Task<QJsonObject> deleteStory(QString storyId);
    QCoro::Task<QList<QVariantMap>> getStoryViewers(QString storyId);

    // 413 "too_large", 500 and above "server_error", else the decoded object; a body that is
    // not an object "bad_response" on 200, else "http_<status>". Never throws.
    [[nodiscard]] static QJsonObject publishAnswer(const core::HttpResponse& answer);

private:
    core::ApiClient& m_api;
};

}  // namespace kv::profile
