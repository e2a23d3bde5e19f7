#pragma once

#include "core/pictures/DiskImageCache.h"
#include "support/StandInFixture.h"

#include <QTemporaryDir>

#include <memory>

namespace kv::test {

// The stand-in with a picture cache of the test's own in a temporary folder, gone before the
// stand-in stops.
class PictureCacheFixture : public StandInFixture {
protected:
    void SetUp() override
    {
        StandInFixture::SetUp();
        core::DiskImageCache::Options o;
        o.folder = m_dir.filePath(QStringLiteral("cache"));
        m_cache = std::make_unique<core::DiskImageCache>(o);
    }
    void TearDown() override
    {
        m_cache.reset();
        StandInFixture::TearDown();
    }

    QTemporaryDir m_dir;
    std::unique_ptr<core::DiskImageCache> m_cache;
};

}  // namespace kv::test
