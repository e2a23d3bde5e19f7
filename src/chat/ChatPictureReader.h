#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <functional>

namespace kv::chat {

// Decodes a chat picture's bytes (orientation applied), read straight at the size readSize
// gives for the picture's own size, so a large picture never lands whole in memory; an
// invalid size reads it as it is. Anything unreadable gives a null image.
[[nodiscard]] QImage readChatPicture(const QByteArray& bytes, const std::function<QSize(QSize full)>& readSize);

}  // namespace kv::chat
