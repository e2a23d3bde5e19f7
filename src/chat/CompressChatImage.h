#pragma once

#include "chat/ChatEnums.h"
#include "chat/CompressedChatImage.h"

#include <QByteArray>
#include <QImage>

#include <variant>

class QThreadPool;

namespace kv::chat {

using ChatImageCompression = std::variant<CompressedChatImage, ChatImagePickError>;

// The app's one background worker (one thread), where pictures are made small.
[[nodiscard]] QThreadPool& chatImageWorker();

// Decodes with the picture's own orientation, then tries 1024 at quality 80, 1024/60, 768/60 and
// 640/50 (longer side, never enlarged) and returns the first of at most 600,000 bytes, else the
// last try. Undecodable: unreadable; a side above 4096 by its header: tooLarge, without decoding.
// maxBox, when set, first fits the picture into that box (the picker's own limit).
[[nodiscard]] ChatImageCompression compressChatImage(const QByteArray& bytes, QSize maxBox = {});

// The picture decoded with its orientation, or an error, checking the size before decoding.
[[nodiscard]] std::variant<QImage, ChatImagePickError> decodeChatImage(const QByteArray& bytes);

}  // namespace kv::chat
