/*
 * Decodes picked picture bytes and re-encodes them as JPEG, stepping down in size and quality
 * until the result is small enough. Size checks come before decoding, and every failure travels
 * back as an error value in the variant.
 */
#include "chat/CompressChatImage.h"

#include "chat/ChatImageChecks.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QThreadPool>

namespace kv::chat {

namespace {

struct Try {
    int longerSide;
    int quality;
};
// Ordered from best to smallest, as the first fit wins. A 3000 by 1500 picture is tried at 1024 by
// 512 twice, then 768 by 384 and 640 by 320.
constexpr Try kTries[] = {{1024, 80}, {1024, 60}, {768, 60}, {640, 50}};

QImage fitLongerSide(const QImage& image, int side)
{
    if (std::max(image.width(), image.height()) <= side)
        return image;
    return image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QByteArray encodeJpeg(const QImage& image, int quality)
{
    // JPEG has no alpha: a transparent picture goes onto white first.
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        // The inner scope ends the painter before the writer reads the image.
        QPainter p(&flat);
        p.drawImage(0, 0, image);
    }
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(flat))
        return {};
    return out;
}

}  // namespace

QThreadPool& chatImageWorker()
{
    // Created on first use and never deleted; with one thread, jobs run one after another.
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(1);
        return p;
    }();
    return *pool;
}

std::variant<QImage, ChatImagePickError> decodeChatImage(const QByteArray& bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // Qt's own allocation limit stays in force; the header's size is checked first as well.
    const QSize declared = reader.size();
    if (!declared.isValid())
        return ChatImagePickError::unreadable;
    if (declared.width() > kMaxChatImageSide || declared.height() > kMaxChatImageSide)
        return ChatImagePickError::tooLarge;
    QImage image = reader.read();
    if (image.isNull())
        return ChatImagePickError::unreadable;
    return image;
}

ChatImageCompression compressChatImage(const QByteArray& bytes, QSize maxBox)
{
    auto decoded = decodeChatImage(bytes);
    if (auto* error = std::get_if<ChatImagePickError>(&decoded))
        return *error;
    QImage image = std::get<QImage>(std::move(decoded));
    // The box only shrinks; a picture already inside it is left alone.
    if (maxBox.isValid() && (image.width() > maxBox.width() || image.height() > maxBox.height()))
        image = image.scaled(maxBox, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    CompressedChatImage last;
    // Each try scales from the decoded image, not from the previous try, so losses do not add up.
    for (const Try& t : kTries) {
        const QImage sized = fitLongerSide(image, t.longerSide);
        last = CompressedChatImage{encodeJpeg(sized, t.quality), sized.width(), sized.height()};
        // Empty bytes mean that encoding failed.
        if (last.bytes.isEmpty())
            return ChatImagePickError::unreadable;
        if (last.bytes.size() <= kMaxChatImageBytes)
            return last;
    }
    return last;
}

}  // namespace kv::chat
