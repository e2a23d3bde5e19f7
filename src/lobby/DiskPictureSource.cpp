/*
 * Answers the painter's picture questions at once from a state table and the image cache, and
 * starts a coroutine for an address not seen before. When the load ends, the coroutine records the
 * outcome and emits updated, after which state and picture give the new answer.
 */
#include "lobby/DiskPictureSource.h"

#include "core/pictures/DiskImageCache.h"
#include "core/async/Spawn.h"

#include <QPointer>

namespace kv::lobby {

DiskPictureSource::DiskPictureSource(core::DiskImageCache& cache, QObject* parent) : PictureSource(parent), m_cache(cache)
{
}

PictureSource::State DiskPictureSource::state(const QUrl& url)
{
    if (auto it = m_states.constFind(url); it != m_states.constEnd()) {
        // The cache may have let the decoded picture go; load it again then.
        if (*it != State::ready || m_cache.cachedImage(url.toString()))
            return *it;
    }
    if (m_cache.cachedImage(url.toString())) {
        m_states.insert(url, State::ready);
        return State::ready;
    }
    // Recorded before the load starts, so further calls during the load don't start a second one,
    // and a load that finishes at once is not overwritten.
    m_states.insert(url, State::loading);
    core::spawn(load(url));
    return State::loading;
}

QImage DiskPictureSource::picture(const QUrl& url) const { return m_cache.cachedImage(url.toString()).value_or(QImage()); }

QCoro::Task<> DiskPictureSource::load(QUrl url)
{
    QPointer<DiskPictureSource> self(this);
    const QString text = url.toString();
    const std::optional<QImage> image = co_await m_cache.image(text);
    // The source may be destroyed during the wait; its members must not be touched then.
    if (!self)
        co_return;
    m_states.insert(url, image && !image->isNull() ? State::ready : State::failed);
    Q_EMIT updated(url);
}

const core::Provider<PictureSource> pictureSourceProvider{"lobbyPictures", [](core::Scope& s) -> std::unique_ptr<PictureSource> {
    return std::make_unique<DiskPictureSource>(s.read(core::diskImageCacheProvider));
}};

}  // namespace kv::lobby
