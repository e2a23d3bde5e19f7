#pragma once

#include <QImage>
#include <QString>

#include <qcoro/qcorotask.h>

namespace kv::core {

class DiskImageCache;

// A picture by URL as the views ask for it; two are the same key when their URLs are equal.
struct DiskImage {
    QString url;
    double scale = 1.0;

    // The decoded picture from the cache. Fails with "تعذّر تحميل الصورة: <url>" when no bytes
    // could be had, after dropping the key from memory so the next showing loads again.
    [[nodiscard]] QCoro::Task<QImage> load(DiskImageCache& cache) const;

    [[nodiscard]] QString toString() const;  // DiskImage("<url>", scale: 1.0)

    friend bool operator==(const DiskImage& a, const DiskImage& b) { return a.url == b.url; }
};

[[nodiscard]] inline size_t qHash(const DiskImage& image, size_t seed = 0) { return qHash(image.url, seed); }

}  // namespace kv::core
