/*
 * Keeps the decoded pictures of a changing list of URLs. setUrls drops what is no longer wanted,
 * then load takes each missing URL from the cache's memory or spawns a coroutine for it. That
 * coroutine checks m_wanted again on return, since the list may have changed meanwhile.
 */
#include "core/pictures/PictureSet.h"

#include "core/pictures/DiskImage.h"
#include "core/pictures/DiskImageCache.h"
#include "core/async/Spawn.h"

namespace kv::core {

PictureSet::PictureSet(DiskImageCache& cache, QObject* parent) : QObject(parent), m_cache(&cache) {}

void PictureSet::setUrls(const QStringList& urls)
{
    QSet<QString> wanted;
    for (const QString& url : urls) {
        if (!url.isEmpty())
            wanted.insert(url);
    }
    bool dropped = false;
    for (auto it = m_pictures.begin(); it != m_pictures.end();) {
        if (wanted.contains(it.key())) {
            ++it;
        } else {
            it = m_pictures.erase(it);
            dropped = true;
        }
    }
    m_wanted = wanted;
    for (const QString& url : std::as_const(wanted)) {
        // A URL let go and wanted again during its load is still in m_loading, so the running load
        // serves it and no second one starts.
        if (!m_pictures.contains(url) && !m_loading.contains(url))
            load(url);
    }
    if (dropped)
        Q_EMIT changed();
}

void PictureSet::load(const QString& url)
{
    if (!m_cache)
        return;
    if (const auto hit = m_cache->cachedImage(url)) {
        m_pictures.insert(url, *hit);
        Q_EMIT changed();
        return;
    }
    m_loading.insert(url);
    const DiskImage key{url};
    spawn([](QPointer<PictureSet> self, QPointer<DiskImageCache> cache, DiskImage key) -> QCoro::Task<> {
        if (!cache)
            co_return;
        QImage picture;
        try {
            picture = co_await key.load(*cache);
        } catch (...) {
            // A failure becomes a null image and is never stored, so a later setUrls with this URL
            // tries again.
            picture = QImage();
        }
        if (!self)
            co_return;
        self->m_loading.remove(key.url);
        // Let go while it loaded: the answer belongs to no one.
        if (self->m_wanted.contains(key.url) && !picture.isNull())
            self->m_pictures.insert(key.url, picture);
        // Emitted even when no picture was stored, because isSettled() may have changed.
        Q_EMIT self->changed();
    }(QPointer<PictureSet>(this), m_cache, key));
}

}  // namespace kv::core
