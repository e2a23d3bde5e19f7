/*
 * Turns a picture file into a base64 data URL by decoding it, shrinking it if needed, repainting
 * its pixels into a fresh image and encoding that in memory. A failure to decode or encode is
 * logged and gives an empty optional.
 */
#include "profile/DataUrlImage.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QLoggingCategory>
#include <QPainter>

namespace kv::profile {

Q_LOGGING_CATEGORY(lcPictures, "kv.profile.pictures")

std::optional<QString> DataUrlImage::fromFile(const QString& path, int maxWidth, int quality)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(kAllocationLimitMiB);
    QImage image = reader.read();
    if (image.isNull()) {
        qCInfo(lcPictures).noquote() << "[profile] picture not readable:" << reader.errorString();
        return std::nullopt;
    }
    // Pictures are only ever shrunk, and a maxWidth of 0 or less means no limit. With 1600, a 4000
    // x 3000 picture becomes 1600 x 1200.
    if (maxWidth > 0 && image.width() > maxWidth)
        image = image.scaledToWidth(maxWidth, Qt::SmoothTransformation);
    // Only the pixels go on: the texts a file carries (and QImage keeps) are left behind.
    QImage clean(image.size(), image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // A new QImage holds uninitialised memory, and translucent pixels would blend with it.
    clean.fill(Qt::transparent);
    {
        QPainter painter(&clean);
        painter.drawImage(0, 0, image);
    }
    image = clean;
    const bool png = path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, png ? "png" : "jpeg");
    if (!png) {
        writer.setQuality(quality);
        // JPEG has no alpha channel, so the pixels are made opaque before encoding.
        if (image.hasAlphaChannel())
            image = image.convertToFormat(QImage::Format_RGB32);
    }
    if (!writer.write(image)) {
        qCInfo(lcPictures).noquote() << "[profile] picture not encoded:" << writer.errorString();
        return std::nullopt;
    }
    return QStringLiteral("data:image/") + (png ? QStringLiteral("png") : QStringLiteral("jpeg")) +
           QStringLiteral(";base64,") + QString::fromLatin1(bytes.toBase64());
}

}  // namespace kv::profile
