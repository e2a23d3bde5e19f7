#pragma once

#include "core/async/Scope.h"
#include "core/async/SharedTask.h"

#include <QByteArray>
#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

class QNetworkAccessManager;

namespace kv::core {

// Limits and place of the picture cache.
struct DiskImageCacheOptions {
    // Empty: "kavelund_img_cache" in the user's own cache folder.
    QString folder;
    qint64 trimAbove = 200LL * 1024 * 1024;
    qint64 trimTo = 160LL * 1024 * 1024;
    int trimEvery = 25;  // a trim after every this many written files
    std::chrono::milliseconds downloadLimit{25'000};
    qint64 maxPictureBytes = 20LL * 1024 * 1024;  // larger downloads and files are refused
    qint64 memoryBytes = 64LL * 1024 * 1024;      // decoded pictures kept in memory
};

// Pictures by URL: downloaded once, kept on disk across runs, decoded ones kept in memory.
// One download per URL at a time; files appear whole (written to ".part", then renamed); the
// folder is trimmed by least recent use. Nothing here fails its caller: a picture that cannot be
// had is simply absent.
class DiskImageCache final : public QObject {
    Q_OBJECT
public:
    using Options = DiskImageCacheOptions;

    explicit DiskImageCache(Options options = {}, QNetworkAccessManager* network = nullptr,
                            QObject* parent = nullptr);
    ~DiskImageCache() override;

    // The picture's bytes, from disk or the network; nothing for an empty or non-http(s) URL or
    // on any failure. Concurrent callers of one URL share one load.
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> get(QString url);
    // One load: disk first, then the network.
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> fetch(QString url);
    // The decoded picture: memory first, then get(). A cached file that does not decode is
    // deleted and fetched again once.
    [[nodiscard]] QCoro::Task<std::optional<QImage>> image(QString url);
    // A decoded picture already in memory, without any work.
    [[nodiscard]] std::optional<QImage> cachedImage(const QString& url) const;
    void forgetImage(const QString& url);

    // Atomic write to file (via file + ".part"), then maybe a trim. Never fails.
    void write(const QString& file, const QByteArray& bytes);
    // Trims the folder by modification time, oldest first. Never fails.
    void prune();
    // Finds or makes the folder once; nothing (for the rest of the run) when that fails.
    [[nodiscard]] std::optional<QString> folder();

    [[nodiscard]] static bool isFetchable(const QString& url);
    // The file name of a URL: the MD5 digest of its UTF-8 text, 32 lower-case hex digits.
    [[nodiscard]] static QString fileNameFor(const QString& url);
    [[nodiscard]] static QString defaultFolder();
    [[nodiscard]] static QImage decode(const QByteArray& bytes);

private:
    QCoro::Task<std::optional<QByteArray>> loadAndForget(QString url);
    QCoro::Task<std::optional<QByteArray>> download(QString url);
    std::optional<QByteArray> readFile(const QString& path) const;

    Options m_options;
    QPointer<QNetworkAccessManager> m_network;
    std::optional<QString> m_folder;
    bool m_folderFailed = false;
    int m_writes = 0;
    QHash<QString, SharedTask<std::optional<QByteArray>>> m_pending;
    QCache<QString, QImage> m_memory;
};

// The process's one picture cache.
extern const Provider<DiskImageCache> diskImageCacheProvider;

}  // namespace kv::core
