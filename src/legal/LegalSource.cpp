/*
 * Fetches legal documents over the API and keeps them in one map for the whole process, keyed by
 * slug, so a second request for a slug is answered from memory.
 */
#include "legal/LegalSource.h"

#include "BuildConfig.h"
#include "core/api/ApiClient.h"
#include "legal/LegalApi.h"

#include <QHash>

namespace kv::legal {

namespace {
QHash<QString, QJsonObject>& cache()
{
    static QHash<QString, QJsonObject> c;
    return c;
}
}  // namespace

LegalSource apiLegalSource(QUrl apiHost)
{
    return [apiHost](QString slug) -> QCoro::Task<QJsonObject> {
        // A client of its own, without a connectivity monitor, gone when the call ends.
        core::ApiClient::Options options;
        options.baseUrl = apiHost;
        // Lives in the coroutine frame, so it outlasts the awaited call that uses it.
        core::ApiClient client(nullptr, nullptr, options);
        co_return co_await LegalApi(client).getLegal(std::move(slug));
    };
}

const core::Provider<LegalSource> legalSourceProvider{"legalSource", [](core::Scope&) {
    return std::make_unique<LegalSource>(apiLegalSource(QUrl(QString::fromUtf8(build::kApiHost))));
}};

QCoro::Task<std::optional<QJsonObject>> fetchLegal(QString slug, LegalSource source)
{
    // The slug alone is the key: a hit ignores which source was passed.
    if (auto it = cache().constFind(slug); it != cache().constEnd())
        co_return *it;
    try {
        QJsonObject doc = co_await source(slug);
        cache().insert(slug, doc);
        co_return doc;
    } catch (...) {
        // The insert was skipped, so the next call tries again.
        co_return std::nullopt;
    }
}

void clearLegalCache() { cache().clear(); }

}  // namespace kv::legal
