/*
 * Loads a picture through the cache, turning a missing or null result into an exception, and
 * describes the key as text.
 */
#include "core/pictures/DiskImage.h"

#include "core/pictures/DiskImageCache.h"

#include <QPointer>

#include <stdexcept>

namespace kv::core {

QCoro::Task<QImage> DiskImage::load(DiskImageCache& cache) const
{
    // Copies: the caller's DiskImage may be gone when the load ends.
    const QString url = this->url;
    // The cache can be destroyed during the await, so afterwards it is reached only through this
    // pointer.
    QPointer<DiskImageCache> alive(&cache);
    const std::optional<QImage> picture = co_await cache.image(url);
    if (!picture || picture->isNull()) {
        if (alive)
            alive->forgetImage(url);
        throw std::runtime_error((QStringLiteral("تعذّر تحميل الصورة: ") + url).toStdString());
    }
    const QImage& result = *picture;
    co_return result;
}

QString DiskImage::toString() const
{
    QString s = QString::number(scale, 'g', 15);
    // A whole number gains a decimal part: 2 becomes 2.0, while 1.5 and 1e+20 stay.
    if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e')))
        s += QStringLiteral(".0");
    return QStringLiteral("DiskImage(\"%1\", scale: %2)").arg(url, s);
}

}  // namespace kv::core
