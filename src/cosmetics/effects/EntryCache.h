#pragma once

#include "core/async/SharedTask.h"

#include <QHash>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

class QNetworkAccessManager;

namespace kv::cosmetics {

// The members' entry videos on disk: each URL is downloaded once into the folder, the newest
// 20 are kept. Only https URLs are fetched (http only to this machine), no larger than the cap.
class EntryCache final {
public:
    struct Limits {
        qint64 maxBytes = 30LL * 1024 * 1024;
        std::chrono::milliseconds timeLimit{20000};
        int keep = 20;
    };

    EntryCache(QNetworkAccessManager& network, QString directory, Limits limits);
    EntryCache(QNetworkAccessManager& network, QString directory) : EntryCache(network, std::move(directory), Limits{}) {}

    // AppDataLocation + "/royal_entries".
    [[nodiscard]] static QString defaultDirectory();
    // The folder, made with its parents on first use; empty when it cannot be made.
    [[nodiscard]] QString directory();

    // The cached file of the URL when it is larger than 1024 bytes.
    [[nodiscard]] std::optional<QString> cachedFile(const QString& url);
    // The cached file, else one download shared by every caller asking for the URL meanwhile.
    QCoro::Task<std::optional<QString>> fetch(QString url);
    // Keeps the newest `keep` videos by modification time.
    void prune();

    [[nodiscard]] int pendingCount() const { return int(m_pending.size()); }
    // Whether a URL may be fetched at all.
    [[nodiscard]] static bool allowedUrl(const QString& url);

private:
    QCoro::Task<std::optional<QString>> download(QString url);

    QNetworkAccessManager& m_network;
    QString m_directory;
    bool m_made = false;
    Limits m_limits;
    QHash<QString, core::SharedTask<std::optional<QString>>> m_pending;
};

}  // namespace kv::cosmetics
