#include "updater/UpdateChecker.h"

#include "core/net/LoopbackHost.h"
#include "core/net/UrlPaths.h"
#include "updater/UpdateManifest.h"
#include "updater/VersionRules.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <QUrlQuery>

#include <qcoro/qcoronetworkreply.h>

namespace kv::updater {

Q_LOGGING_CATEGORY(lcUpdate, "kv.update")

namespace {
constexpr std::chrono::milliseconds kFetchLimit{8000};

}  // namespace

QCoro::Task<QByteArray> fetchText(QUrl url)
{
    QNetworkAccessManager nam;
    QNetworkRequest req(url);
    req.setTransferTimeout(int(kFetchLimit.count()));
    std::unique_ptr<QNetworkReply> reply(nam.get(req));
    QTimer::singleShot(kFetchLimit, reply.get(), &QNetworkReply::abort);
    co_await qCoro(reply.get()).waitForFinished();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError && status == 0)
        throw HttpFetchError("HTTP request failed: " + reply->errorString().toStdString());
    if (status != 200)
        throw HttpFetchError("HTTP " + std::to_string(status));
    co_return reply->readAll();
}

UpdateChecker::UpdateChecker(QUrl downloadSite, QString currentVersion, Fetcher fetcher, QObject* parent)
    : QObject(parent),
      m_downloadSite(std::move(downloadSite)),
      m_currentVersion(std::move(currentVersion)),
      m_fetcher(std::move(fetcher))
{
}

QUrl UpdateChecker::manifestUrl(qint64 nowMs) const
{
    QUrl url = core::withPath(m_downloadSite, QStringLiteral("/downloads/version.json"));
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("ts"), QString::number(nowMs));
    url.setQuery(q);
    return url;
}

QCoro::Task<> UpdateChecker::checkForUpdate()
{
    QPointer<UpdateChecker> self(this);
    // The manifest decides what may run: only over TLS, or from this machine's stand-in.
    const QString scheme = m_downloadSite.scheme().toLower();
    if (scheme != QLatin1String("https") && !(scheme == QLatin1String("http") && core::isLoopbackHost(m_downloadSite.host()))) {
        qCWarning(lcUpdate) << "[update] download site is not https; no update check";
        co_return;
    }
    QByteArray body;
    try {
        const QUrl url = manifestUrl(QDateTime::currentMSecsSinceEpoch());
        body = co_await m_fetcher(url);
    } catch (...) {
        co_return;
    }
    if (!self)
        co_return;
    const auto manifest = UpdateManifest::parse(body);
    if (!manifest)
        co_return;
    const QString latest = manifest->latest.trimmed();
    if (latest.isEmpty())
        co_return;
    m_latestVersion = latest;
    m_downloadUrl = sanitizeDownloadUrl(manifest->url.trimmed(), m_downloadSite);
    m_sha256 = manifest->sha256.trimmed().toLower();
    if (!m_available && isNewerVersion(m_currentVersion, m_latestVersion)) {
        m_available = true;
        Q_EMIT changed();
    }
}

}  // namespace kv::updater
