// The picture cache's hits against reading and decoding the same file by hand: a memory hit
// must cost far less than a decode, a disk hit about one read and one decode.
#include "BenchApplication.h"
#include "core/pictures/DiskImageCache.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <optional>

namespace {

// Three timings read one seeded PNG by different routes: from the cache's memory, from the cache's
// folder with a decode, and from the bare file with a decode. Each benchmark builds its own Setup
// outside the timed loop, so making the picture and the folder is not counted. runNow turns the
// cache's coroutines into plain calls, which keeps an event loop out of the numbers.
QCoreApplication& app() { return kv::bench::application(); }

QByteArray samplePicture()
{
    QImage image(256, 256, QImage::Format_RGB32);
    // Masking wraps each channel at 256, so x = 20, y = 3 gives red 260 & 255 = 4, green 21 and
    // blue 23. The varied pixels keep the PNG from shrinking to almost nothing, as one flat colour
    // would.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 13) & 0xFF, (y * 7) & 0xFF, (x ^ y) & 0xFF));
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return out;
}

// Disk and memory hits finish without suspending, so the result is there when the call returns.
template <class T>
std::optional<T> runNow(QCoro::Task<std::optional<T>> task)
{
    std::optional<T> result;
    bool done = false;
    // QCoro tasks start at once, so this runs up to its first suspension inside the call. The
    // closure has a name because the coroutine reads its captures through it, and a temporary
    // would be gone too early.
    auto runner = [&]() -> QCoro::Task<> {
        result = co_await std::move(task);
        done = true;
    };
    auto running = runner();
    if (!done)
        throw std::runtime_error("bench: a cache hit suspended");
    return result;
}

struct Setup {
    // Declared before the cache, so it is destroyed after it and the folder outlasts its user.
    QTemporaryDir dir;
    QString url = QStringLiteral("https://pictures.invalid/bench.png");
    QString file;
    std::unique_ptr<kv::core::DiskImageCache> cache;

    Setup()
    {
        (void)app();
        kv::core::DiskImageCache::Options o;
        o.folder = dir.path();
        cache = std::make_unique<kv::core::DiskImageCache>(o);
        // The file takes the name the cache derives from the URL, so a lookup finds it without a
        // download; hosts under .invalid never resolve.
        file = dir.filePath(kv::core::DiskImageCache::fileNameFor(url));
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write(samplePicture());
    }
};

void BM_ImageCacheMemoryHit(benchmark::State& state)
{
    // The first lookup, made before timing, reads the seeded file so that the timed ones can be
    // answered from memory.
    Setup s;
    (void)runNow(s.cache->image(s.url));
    for (auto _ : state)
        benchmark::DoNotOptimize(runNow(s.cache->image(s.url)));
}
BENCHMARK(BM_ImageCacheMemoryHit);

void BM_ImageCacheDiskHit(benchmark::State& state)
{
    Setup s;
    for (auto _ : state) {
        const auto bytes = runNow(s.cache->get(s.url));
        benchmark::DoNotOptimize(kv::core::DiskImageCache::decode(*bytes));
    }
}
BENCHMARK(BM_ImageCacheDiskHit);

void BM_RawFileReadAndDecode(benchmark::State& state)
{
    Setup s;
    for (auto _ : state) {
        QFile f(s.file);
        f.open(QIODevice::ReadOnly);
        const QByteArray bytes = f.readAll();
        QBuffer buffer;
        // The data has to be set before opening, as QBuffer ignores setData while it is open.
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        benchmark::DoNotOptimize(reader.read());
    }
}
BENCHMARK(BM_RawFileReadAndDecode);

}  // namespace
