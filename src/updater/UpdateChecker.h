#pragma once

#include <QObject>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <stdexcept>

namespace kv::updater {

// An HTTP answer other than 200, or a transfer that failed.
class HttpFetchError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One GET on a client of its own, 8 s for the whole exchange; the body of a 200 answer.
QCoro::Task<QByteArray> fetchText(QUrl url);

// Asks the download site once whether a newer build is published.
class UpdateChecker final : public QObject {
    Q_OBJECT
public:
    using Fetcher = std::function<QCoro::Task<QByteArray>(QUrl)>;

    UpdateChecker(QUrl downloadSite, QString currentVersion, Fetcher fetcher = fetchText, QObject* parent = nullptr);

    // Never fails: any failure leaves the client running as if nothing were published.
    QCoro::Task<> checkForUpdate();

    [[nodiscard]] bool available() const { return m_available; }
    [[nodiscard]] const QString& latestVersion() const { return m_latestVersion; }
    [[nodiscard]] const QString& downloadUrl() const { return m_downloadUrl; }
    [[nodiscard]] const QString& sha256() const { return m_sha256; }
    [[nodiscard]] const QString& currentVersion() const { return m_currentVersion; }
    [[nodiscard]] const QUrl& downloadSite() const { return m_downloadSite; }
    // The site's "/downloads/version.json" with a cache breaker.
    [[nodiscard]] QUrl manifestUrl(qint64 nowMs) const;

Q_SIGNALS:
    void changed();

private:
    QUrl m_downloadSite;
    QString m_currentVersion;
    Fetcher m_fetcher;
    bool m_available = false;
    QString m_latestVersion;
    QString m_downloadUrl;
    QString m_sha256;
};

}  // namespace kv::updater
