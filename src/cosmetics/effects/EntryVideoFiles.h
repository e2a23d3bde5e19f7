#pragma once

#include "core/async/Scope.h"
#include "cosmetics/effects/EntryCache.h"
#include "cosmetics/effects/EntryEffectOverlay.h"

#include <QNetworkAccessManager>

#include <memory>

namespace kv::cosmetics {

// The process's one entry-video cache with the network it downloads over; the room and the
// entry picker take their files from it.
class EntryVideoFiles final {
public:
    explicit EntryVideoFiles(QString directory = EntryCache::defaultDirectory());
    [[nodiscard]] EntryCache& cache() { return m_cache; }
    // A file source over the cache: the cached file, else one shared download.
    [[nodiscard]] EntryEffectOverlay::FileSource source();

private:
    QNetworkAccessManager m_network;
    EntryCache m_cache;
};

extern const core::Provider<EntryVideoFiles> entryVideoFilesProvider;

}  // namespace kv::cosmetics
