#pragma once

#include <QJsonObject>
#include <QString>

#include <qcoro/qcorotask.h>

namespace kv::core {
class ApiClient;
}

namespace kv::legal {

// The legal texts' call. Its coroutine holds the client, not this object.
class LegalApi final {
public:
    explicit LegalApi(core::ApiClient& api) : m_api(api) {}

    // GET "/legal/<slug>" without a token: the document object; "legal: <status>" otherwise.
    QCoro::Task<QJsonObject> getLegal(QString slug);

private:
    core::ApiClient& m_api;
};

}  // namespace kv::legal
