#pragma once

#include <QByteArray>

namespace kv::chat {

// A picked picture made small: JPEG bytes and their size in pixels.
struct CompressedChatImage {
    QByteArray bytes;
    int width = 0;
    int height = 0;
};

}  // namespace kv::chat
