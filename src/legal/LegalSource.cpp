#include "legal/LegalSource.h"

#include "BuildConfig.h"
#include "core/UrlPaths.h"

#include <QHash>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <qcoro/qcoronetworkreply.h>

#include <stdexcept>

namespace kv::legal {

namespace {
QHash<QString, QJsonObject>& cache()
{
    static QHash<QString, QJsonObject> c;
    return c;
}
constexpr int kLimitMs = 20000;
}  // namespace

LegalSource apiLegalSource(QUrl apiHost)
{
    return [apiHost](QString slug) -> QCoro::Task<QJsonObject> {
        // The slug is one path segment, whatever it holds.
        const QUrl url = core::withPath(apiHost, QStringLiteral("/legal/") + core::pathSegment(slug));
        QNetworkAccessManager nam;
        QNetworkRequest req(url);
        req.setTransferTimeout(kLimitMs);
        std::unique_ptr<QNetworkReply> reply(nam.get(req));
        QTimer::singleShot(kLimitMs, reply.get(), &QNetworkReply::abort);
        co_await qCoro(reply.get()).waitForFinished();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status != 200)
            throw std::runtime_error("legal: " + std::to_string(status));
        QJsonParseError err{};
        const QJsonDocument doc = QJsonDocument::fromJson(reply->readAll(), &err);
        if (err.error != QJsonParseError::NoError || !doc.isObject())
            throw std::runtime_error("legal: the answer is not a JSON object");
        co_return doc.object();
    };
}

const core::Provider<LegalSource> legalSourceProvider{"legalSource", [](core::Scope&) {
    return std::make_unique<LegalSource>(apiLegalSource(QUrl(QString::fromUtf8(build::kApiHost))));
}};

QCoro::Task<std::optional<QJsonObject>> fetchLegal(QString slug, LegalSource source)
{
    if (auto it = cache().constFind(slug); it != cache().constEnd())
        co_return *it;
    try {
        QJsonObject doc = co_await source(slug);
        cache().insert(slug, doc);
        co_return doc;
    } catch (...) {
        co_return std::nullopt;
    }
}

void clearLegalCache() { cache().clear(); }

}  // namespace kv::legal
