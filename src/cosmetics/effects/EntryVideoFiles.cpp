/*
 * Owns the entry-video cache and hands out fetch functions holding a raw pointer to it, so a
 * source must not outlive the object that made it.
 */
#include "cosmetics/effects/EntryVideoFiles.h"

namespace kv::cosmetics {

const core::Provider<EntryVideoFiles> entryVideoFilesProvider{
    "entryVideoFiles", [](core::Scope&) { return std::make_unique<EntryVideoFiles>(); }};

EntryVideoFiles::EntryVideoFiles(QString directory) : m_cache(m_network, std::move(directory)) {}

EntryEffectOverlay::FileSource EntryVideoFiles::source()
{
    EntryCache* cache = &m_cache;
    return [cache](QString url) { return cache->fetch(std::move(url)); };
}

}  // namespace kv::cosmetics
