/*
 * Turns encoded picture bytes into an image, letting the caller choose the decoded size once the
 * picture's own size is known.
 */
#include "chat/ChatPictureReader.h"

#include <QBuffer>
#include <QImageReader>

namespace kv::chat {

QImage readChatPicture(const QByteArray& bytes, const std::function<QSize(QSize full)>& readSize)
{
    if (bytes.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // Asked before read(), since a scaled size must be set before decoding starts.
    const QSize full = reader.size();
    if (full.isValid() && !full.isEmpty() && readSize) {
        const QSize wanted = readSize(full);
        if (wanted.isValid() && !wanted.isEmpty())
            reader.setScaledSize(wanted);
    }
    return reader.read();
}

}  // namespace kv::chat
