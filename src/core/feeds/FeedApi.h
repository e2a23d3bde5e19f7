#pragma once

#include <QJsonObject>
#include <QList>

#include <qcoro/qcorotask.h>

namespace kv::core {

class ApiClient;

// The calls behind the style and frame feeds. Its coroutines hold the client, not this object.
class FeedApi final {
public:
    explicit FeedApi(ApiClient& api) : m_api(api) {}

    // GET "/app-settings": the object of the looks set for everyone; "appSettings: <status>".
    QCoro::Task<QJsonObject> appSettings();
    // GET "/royal-frames": the "frames" list; any status but 200 gives an empty list. A body
    // that is not an object, or "frames" that is not a list, fails; an element that is not an
    // object is skipped with one log line.
    QCoro::Task<QList<QJsonObject>> getRoyalFrames();

private:
    ApiClient& m_api;
};

}  // namespace kv::core
