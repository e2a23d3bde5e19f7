/*
 * Serves pictures by URL from three levels: decoded images in m_memory, files in one folder, and
 * the network. image() looks in memory and then calls get(), which lets callers of the same URL
 * share one load through m_pending. That load runs fetch(), which tries the file, then download(),
 * and stores a new body with write(). Without a usable folder the disk level is skipped. The cache
 * may be destroyed while a coroutine waits, so after a co_await members are touched only behind a
 * QPointer check.
 */
#include "core/pictures/DiskImageCache.h"

#include "core/net/NetworkFailure.h"
#include "core/net/ReplyWait.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <filesystem>
#include <memory>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

Q_LOGGING_CATEGORY(lcImages, "kv.images")

namespace kv::core {

const Provider<DiskImageCache> diskImageCacheProvider{
    "diskImageCache", [](Scope&) { return std::make_unique<DiskImageCache>(); }};

namespace {
const QString kPartSuffix = QStringLiteral(".part");

void logDownloadFailure(const QString& error)
{
    qCWarning(lcImages).noquote() << QStringLiteral("DiskImageCache: تعذّر التنزيل — ") + error;
}
}  // namespace

DiskImageCache::DiskImageCache(Options options, QNetworkAccessManager* network, QObject* parent)
    : QObject(parent), m_options(std::move(options)), m_network(network)
{
    // A manager made here is a child of the cache and is deleted with it.
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    // Costs are counted in units of 1024 bytes, the same unit image() charges; a smaller budget is
    // raised to 1.
    m_memory.setMaxCost(static_cast<qsizetype>(std::max<qint64>(1, m_options.memoryBytes / 1024)));
}

DiskImageCache::~DiskImageCache() = default;

// Requires an http or https scheme and a host, which rules out file and data URLs and bare paths.
// download() applies it again after redirects.
bool DiskImageCache::isFetchable(const QString& url)
{
    if (url.isEmpty())
        return false;
    const QUrl u(url, QUrl::StrictMode);
    const QString scheme = u.scheme().toLower();
    return u.isValid() && (scheme == QStringLiteral("https") || scheme == QStringLiteral("http")) &&
           !u.host().isEmpty();
}

QString DiskImageCache::fileNameFor(const QString& url)
{
    // The digest gives 32 hex characters, so slashes and long queries in a URL never reach the
    // file name.
    return QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Md5).toHex());
}

QString DiskImageCache::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/kavelund_img_cache");
}

QImage DiskImageCache::decode(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Applies the orientation stored in the picture's metadata. Bytes that cannot be decoded give
    // a null image, which callers test for.
    reader.setAutoTransform(true);
    return reader.read();
}

// Settles the folder once and remembers either outcome: m_folder on success, m_folderFailed on
// failure. A failure is therefore logged once and not tried again.
std::optional<QString> DiskImageCache::folder()
{
    if (m_folder)
        return m_folder;
    if (m_folderFailed)
        return std::nullopt;
    const QString path = m_options.folder.isEmpty() ? defaultFolder() : m_options.folder;
    QFileInfo info(path);
    bool ok = !path.isEmpty();
    if (ok && !info.exists()) {
        ok = QDir().mkpath(path);
        // The user's own folder: nobody else reads or plants pictures in it.
        if (ok)
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // QFileInfo caches what it read, so without this the folder just made would still look
        // missing.
        info.refresh();
    }
    ok = ok && info.isDir() && info.isWritable();
#ifdef Q_OS_UNIX
    // A folder someone else owns could hand us their pictures: then work without disk.
    ok = ok && info.ownerId() == ::getuid();
    // The branch above runs only for a new folder; this narrows the rights of one that already
    // existed.
    if (ok)
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
#endif
    if (!ok) {
        m_folderFailed = true;
        qCWarning(lcImages).noquote() << "DiskImageCache: no usable folder, pictures are not stored:" << path;
        return std::nullopt;
    }
    m_folder = info.absoluteFilePath();
    return m_folder;
}

QCoro::Task<std::optional<QByteArray>> DiskImageCache::get(QString url)
{
    if (url.isEmpty())
        co_return std::nullopt;
    if (!isFetchable(url)) {
        qCWarning(lcImages).noquote() << "DiskImageCache: refused a picture URL that is not http(s)";
        co_return std::nullopt;
    }
    SharedTask<std::optional<QByteArray>> load = m_pending.value(url);
    if (!load.isValid()) {
        // loadAndForget() removes its own entry as it ends. For a load already done that removal
        // is past, so an entry inserted now would stay in m_pending.
        load = SharedTask<std::optional<QByteArray>>(loadAndForget(url));
        // A load that finished at once (a disk hit) has nothing left to share.
        if (!load.isDone())
            m_pending.insert(url, load);
    }
    co_return co_await load.get();
}

QCoro::Task<std::optional<QByteArray>> DiskImageCache::loadAndForget(QString url)
{
    QPointer<DiskImageCache> self(this);
    std::optional<QByteArray> result = co_await fetch(url);
    // Removing the entry after a failure too lets the next get() start a new load instead of
    // receiving the old nullopt.
    if (self)
        self->m_pending.remove(url);
    co_return result;
}

std::optional<QByteArray> DiskImageCache::readFile(const QString& path) const
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Checked before readAll(), so an oversized file is never read into memory; fetch() then turns
    // to the network.
    if (f.size() <= 0 || f.size() > m_options.maxPictureBytes)
        return std::nullopt;
    QByteArray bytes = f.readAll();
    if (bytes.isEmpty())
        return std::nullopt;
    // Reading renews the file's place in the trim order; a failed touch does not matter.
    (void)f.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
    return bytes;
}

QCoro::Task<std::optional<QByteArray>> DiskImageCache::fetch(QString url)
{
    std::optional<QString> target;
    if (const auto dir = folder())
        target = *dir + QLatin1Char('/') + fileNameFor(url);
    // A disk hit returns without suspending, which is the case get() keeps out of m_pending.
    if (target) {
        if (auto bytes = readFile(*target))
            co_return bytes;
    }
    QPointer<DiskImageCache> self(this);
    std::optional<QByteArray> body = co_await download(url);
    if (!self || !body)
        co_return std::nullopt;
    if (target)
        self->write(*target, *body);
    co_return body;
}

// Returns bytes only for a final status of 200 and a body that decodes as a picture within the
// size cap; other results give nullopt.
QCoro::Task<std::optional<QByteArray>> DiskImageCache::download(QString url)
{
    if (!m_network)
        co_return std::nullopt;
    QNetworkRequest request{QUrl(url)};
    // Redirects stay on http(s) and never go from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    // The manager owns the reply; it may go first, so the reply is watched, not owned.
    QPointer<QNetworkReply> reply(m_network->get(request));
    // Runs on each way out below, so the reply is released on all of them unless it has already
    // gone.
    struct Cleanup {
        QPointer<QNetworkReply>& r;
        ~Cleanup()
        {
            if (r)
                r->deleteLater();
        }
    } cleanup{reply};
    // Copied out of the options because the cache may no longer exist after the wait.
    const qint64 cap = m_options.maxPictureBytes;
    const std::chrono::milliseconds limit = m_options.downloadLimit;
    bool tooBig = false;
    QNetworkReply* raw = reply.data();
    auto checkSize = [raw, cap, &tooBig](qint64 bytes) {
        if (bytes > cap && !tooBig) {
            // Set before abort(), which can emit signals at once and enter this lambda again.
            tooBig = true;
            raw->abort();
        }
    };
    // With a cap of 1000 bytes, a declared length of 5000 ends the download at the headers. A
    // missing length reads as 0 and passes, so the progress handler below counts what really
    // arrives.
    QObject::connect(raw, &QNetworkReply::metaDataChanged, raw, [raw, checkSize] {
        checkSize(raw->header(QNetworkRequest::ContentLengthHeader).toLongLong());
    });
    QObject::connect(raw, &QNetworkReply::downloadProgress, raw,
                     [checkSize](qint64 received, qint64) { checkSize(received); });

    ReplyWait wait(raw, limit);
    const ReplyWait::Outcome outcome = co_await wait;
    if (outcome == ReplyWait::Outcome::gone || !reply)
        co_return std::nullopt;
    // The handlers refer to tooBig in this coroutine's frame, while the reply lives on until its
    // deferred deletion, so they must be cut off first.
    QObject::disconnect(raw, nullptr, nullptr, nullptr);
    if (outcome == ReplyWait::Outcome::timedOut) {
        raw->abort();
        logDownloadFailure(
            QStringLiteral("TimeoutException: no answer within %1 ms").arg(static_cast<qint64>(limit.count())));
        co_return std::nullopt;
    }
    // Tested before error(), since our own abort would otherwise be logged as a cancelled request.
    if (tooBig) {
        logDownloadFailure(QStringLiteral("picture larger than %1 bytes").arg(cap));
        co_return std::nullopt;
    }
    // HTTP errors such as 404 are not network-level; they pass here and are dropped without a log
    // line by the status test.
    if (raw->error() != QNetworkReply::NoError && NetworkFailure::isNetworkLevel(raw->error())) {
        logDownloadFailure(NetworkFailure::fromReply(raw->error(), raw->errorString(), false).text());
        co_return std::nullopt;
    }
    const int status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // After redirects url() is the final address, so the scheme and host are checked once more.
    if (status != 200 || !isFetchable(raw->url().toString()))
        co_return std::nullopt;
    QByteArray body = raw->readAll();
    if (body.isEmpty() || body.size() > cap)
        co_return std::nullopt;
    // Only a picture is kept: anything else would be served from disk on every later showing.
    if (decode(body).isNull()) {
        qCWarning(lcImages).noquote() << "DiskImageCache: the answer is not a picture, dropped";
        co_return std::nullopt;
    }
    co_return body;
}

// Writes beside the target and renames at the end, so a reader of the final name does not meet a
// partial file. A failure is silent: the caller still has its bytes, and a later load downloads
// them again.
void DiskImageCache::write(const QString& file, const QByteArray& bytes)
{
    const QString part = file + kPartSuffix;
    bool ok = false;
    {
        QFile out(part);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            ok = out.write(bytes) == bytes.size() && out.flush();
#ifdef Q_OS_UNIX
            // flush() has to come first: fsync only forces out what Qt's buffer has already handed
            // to the system.
            ok = ok && ::fsync(out.handle()) == 0;
#endif
            out.close();
            ok = ok && out.error() == QFileDevice::NoError;
        }
    }
    if (ok) {
        std::error_code ec;
        // This rename replaces an existing target, which QFile::rename refuses to do.
        std::filesystem::rename(std::filesystem::path(part.toStdU16String()),
                                std::filesystem::path(file.toStdU16String()), ec);
        ok = !ec;
    }
    if (!ok) {
        // A half-written picture is never left behind to be mistaken for a whole one.
        QFile::remove(part);
        return;
    }
    // Only successful writes count: with trimEvery at 3, the third one resets the counter and
    // prunes.
    if (++m_writes >= m_options.trimEvery) {
        m_writes = 0;
        prune();
    }
}

// Starts above trimAbove but deletes down to trimTo, so pruning does not recur at every check.
// With limits of 100 and 80 and twelve files of 10, the total of 120 falls to 80 after the four
// oldest go.
void DiskImageCache::prune()
{
    const auto dir = folder();
    if (!dir)
        return;
    QFileInfoList files =
        QDir(*dir).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    qint64 total = 0;
    for (const QFileInfo& f : files)
        total += f.size();
    if (total <= m_options.trimAbove)
        return;
    // readFile() renews the modification time, so the oldest files here are those unused for
    // longest.
    std::sort(files.begin(), files.end(),
              [](const QFileInfo& a, const QFileInfo& b) { return a.lastModified() < b.lastModified(); });
    for (const QFileInfo& f : files) {
        if (total <= m_options.trimTo)
            break;
        (void)QFile::remove(f.absoluteFilePath());
        total -= f.size();
    }
}

QCoro::Task<std::optional<QImage>> DiskImageCache::image(QString url)
{
    if (const QImage* hit = m_memory.object(url)) {
        // A const reference: QCoro's co_return moves out of a non-const lvalue.
        const QImage& cached = *hit;
        co_return cached;
    }
    QPointer<DiskImageCache> self(this);
    std::optional<QByteArray> bytes = co_await get(url);
    if (!self || !bytes)
        co_return std::nullopt;
    QImage picture = decode(*bytes);
    // download() returns only bytes that decode, so a null picture here comes from a stored file.
    if (picture.isNull()) {
        // A cached file that does not decode is dropped and fetched again, once.
        if (const auto dir = self->folder())
            QFile::remove(*dir + QLatin1Char('/') + fileNameFor(url));
        bytes = co_await self->get(url);
        if (!self || !bytes)
            co_return std::nullopt;
        picture = decode(*bytes);
        if (picture.isNull())
            co_return std::nullopt;
    }
    // A 1000 by 500 picture at 4 bytes a pixel takes 2,000,000 bytes and costs 1953. The minimum
    // of 1 keeps tiny pictures from being free.
    const auto cost = static_cast<qsizetype>(std::max<qint64>(1, picture.sizeInBytes() / 1024));
    // QCache owns the new image and deletes it at once if its cost exceeds the whole budget; the
    // caller's picture is a separate QImage and is returned either way.
    self->m_memory.insert(url, new QImage(picture), cost);
    co_return picture;
}

// Looks in memory only and starts no load, so nullopt does not mean the picture is unavailable.
std::optional<QImage> DiskImageCache::cachedImage(const QString& url) const
{
    if (const QImage* hit = m_memory.object(url))
        return *hit;
    return std::nullopt;
}

// Drops the decoded image only; a stored file remains and can serve the next image() call.
void DiskImageCache::forgetImage(const QString& url) { m_memory.remove(url); }

}  // namespace kv::core
