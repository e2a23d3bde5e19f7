/*
 * Turns a video URL into a local file path, downloading the file when the folder does not hold it
 * yet. fetch() looks on disk first, then joins or starts the download for that URL, with m_pending
 * letting callers share one transfer. The download streams into a ".part" file that is renamed to
 * its final name only once the whole body has been accepted, and prune() then trims the folder.
 * Failures come back as an empty optional, not an exception, so callers need to check only the
 * result.
 */
#include "cosmetics/effects/EntryCache.h"

#include "cosmetics/effects/EntryCacheFileName.h"
#include "core/net/LoopbackHost.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <qcoro/qcoronetworkreply.h>
#include <qcoro/qcorosignal.h>

#include <algorithm>
#include <memory>

Q_LOGGING_CATEGORY(lcEntryCache, "kv.effects.entrycache")

namespace kv::cosmetics {

namespace {
constexpr qint64 kMinBody = 1024;

void logFailure(const QString& why)
{
    qCWarning(lcEntryCache).noquote() << QStringLiteral("EntryCache: تعذّر التنزيل — ") + why;
}
}  // namespace

EntryCache::EntryCache(QNetworkAccessManager& network, QString directory, Limits limits)
    : m_network(network), m_directory(std::move(directory)), m_limits(limits)
{
}

QString EntryCache::defaultDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/royal_entries");
}

// A failed mkpath leaves m_made false, so the next call tries again; after a success the disk is
// not asked again.
QString EntryCache::directory()
{
    if (!m_made)
        m_made = QDir().mkpath(m_directory);
    return m_made ? m_directory : QString();
}

bool EntryCache::allowedUrl(const QString& url)
{
    const QUrl u(url, QUrl::StrictMode);
    // The host must be present and the address must carry no user name or password. Plain http
    // passes only for a loopback host.
    if (!u.isValid() || u.host().isEmpty() || !u.userInfo().isEmpty())
        return false;
    const QString scheme = u.scheme().toLower();
    return scheme == QLatin1String("https") || (scheme == QLatin1String("http") && core::isLoopbackHost(u.host()));
}

std::optional<QString> EntryCache::cachedFile(const QString& url)
{
    const QString dir = directory();
    if (dir.isEmpty())
        return std::nullopt;
    const QFileInfo info(dir + u'/' + entryCacheFileName(url));
    if (info.isFile() && info.size() > kMinBody)
        return info.absoluteFilePath();
    return std::nullopt;
}

QCoro::Task<std::optional<QString>> EntryCache::fetch(QString url)
{
    if (url.isEmpty())
        co_return std::nullopt;
    if (auto file = cachedFile(url))
        co_return file;
    // No co_await stands between this lookup and the insert, so two callers on the same thread
    // cannot both start a download for one URL.
    auto it = m_pending.find(url);
    if (it == m_pending.end())
        it = m_pending.insert(url, core::SharedTask<std::optional<QString>>(download(url)));
    // A copy, not the iterator, is held across the co_await: while this caller sleeps, another
    // waiter may erase the entry or a new URL may rehash the table.
    const core::SharedTask<std::optional<QString>> shared = *it;
    std::optional<QString> result;
    try {
        // An exception from the download leaves result empty, so callers see it as an ordinary
        // failure.
        result = co_await shared.get();
    } catch (...) {
    }
    // The first waiter to wake clears the entry, so a later call may try again.
    if (auto again = m_pending.find(url); again != m_pending.end() && again->isDone())
        m_pending.erase(again);
    co_return result;
}

QCoro::Task<std::optional<QString>> EntryCache::download(QString url)
{
    if (!allowedUrl(url)) {
        logFailure(QStringLiteral("refused address"));
        co_return std::nullopt;
    }
    const QString dir = directory();
    if (dir.isEmpty()) {
        logFailure(QStringLiteral("no cache folder"));
        co_return std::nullopt;
    }
    const QString finalPath = dir + u'/' + entryCacheFileName(url);
    // The suffix keeps an unfinished body out of cachedFile() and out of the "*.mp4" filter in
    // prune(). Truncate clears whatever an interrupted run left behind.
    const QString partPath = finalPath + QStringLiteral(".part");
    auto part = std::make_shared<QFile>(partPath);
    if (!part->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        logFailure(part->errorString());
        co_return std::nullopt;
    }

    QNetworkRequest request{QUrl(url)};
    // Redirects are not followed, so allowedUrl() has checked the one address contacted. A 302
    // answer then fails the status test below.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QPointer<QNetworkReply> reply = m_network.get(request);
    // deleteLater rather than delete, because this coroutine can be resumed from inside one of the
    // reply's own signals.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> owner(reply.data(), [](QNetworkReply* r) {
        if (r)
            r->deleteLater();
    });
    QString failure;
    qint64 received = 0;
    const qint64 cap = m_limits.maxBytes;
    // Keeps the first reason only. abort() sets an error on the reply too, and without this order
    // the log would show a cancellation instead of "too large" or "timed out". It also makes the
    // reply finish, which wakes the co_await below.
    auto stop = [reply, &failure](const QString& why) {
        if (failure.isEmpty())
            failure = why;
        if (reply)
            reply->abort();
    };
    // Rejects an oversized body as soon as its declared length is known. The header may be
    // missing, so readyRead counts the real bytes as well.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, cap, stop] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > cap)
            stop(QStringLiteral("too large"));
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, part, cap, &received, stop] {
        const QByteArray chunk = reply->readAll();
        received += chunk.size();
        // Checked before the write, so the part file never grows past the cap.
        if (received > cap) {
            stop(QStringLiteral("too large"));
            return;
        }
        if (part->write(chunk) != chunk.size())
            stop(QStringLiteral("disk: ") + part->errorString());
    });
    // The whole answer within the limit; the transfer timeout would only count idle time.
    auto* limit = new QTimer(reply);
    limit->setSingleShot(true);
    QObject::connect(limit, &QTimer::timeout, reply, [stop] { stop(QStringLiteral("timed out")); });
    limit->start(m_limits.timeLimit);
    // A reply that has already finished will not emit finished again, and waiting for it would
    // never end.
    if (!reply->isFinished())
        co_await qCoro(reply.data(), &QNetworkReply::finished);
    if (reply)
        limit->stop();
    if (reply) {
        // Bytes can still be buffered when the reply finishes; they pass the same cap and disk
        // checks as the earlier chunks.
        const QByteArray rest = reply->readAll();
        if (failure.isEmpty() && !rest.isEmpty()) {
            received += rest.size();
            if (received > cap)
                failure = QStringLiteral("too large");
            else if (part->write(rest) != rest.size())
                failure = QStringLiteral("disk: ") + part->errorString();
        }
        // The handlers refer to failure and received, which live in this coroutine's frame, so
        // they are cut off before it ends.
        reply->disconnect();
    }
    const int status = reply ? reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
    if (failure.isEmpty() && reply && reply->error() != QNetworkReply::NoError)
        failure = reply->errorString();
    // An answer that is not 200, or a body under 1024 bytes, is dropped even when the reply
    // reports no error; in that case failure stays empty and nothing is logged.
    const bool keep = failure.isEmpty() && status == 200 && received >= kMinBody;
    // Flushing brings out a late write error, such as a full disk, before the file gets its final
    // name.
    if (keep && !part->flush())
        failure = QStringLiteral("disk: ") + part->errorString();
    part->close();
    if (!keep || !failure.isEmpty()) {
        QFile::remove(partPath);
        if (!failure.isEmpty())
            logFailure(failure);
        co_return std::nullopt;
    }
    // QFile::rename does not overwrite, so an existing file of that name has to go first.
    QFile::remove(finalPath);
    if (!QFile::rename(partPath, finalPath)) {
        QFile::remove(partPath);
        logFailure(QStringLiteral("disk: rename failed"));
        co_return std::nullopt;
    }
    prune();
    co_return finalPath;
}

void EntryCache::prune()
{
    const QString dir = directory();
    if (dir.isEmpty())
        return;
    QFileInfoList files = QDir(dir).entryInfoList({QStringLiteral("*.mp4")}, QDir::Files, QDir::NoSort);
    if (files.size() <= m_limits.keep)
        return;
    std::sort(files.begin(), files.end(),
              [](const QFileInfo& a, const QFileInfo& b) { return a.lastModified() < b.lastModified(); });
    // Oldest come first after the sort: with 23 files and keep at 20, indexes 0 to 2 are removed.
    for (qsizetype i = 0; i < files.size() - m_limits.keep; ++i)
        QFile::remove(files[i].absoluteFilePath());
}

}  // namespace kv::cosmetics
