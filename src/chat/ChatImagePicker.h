#pragma once

#include "chat/ChatEnums.h"
#include "chat/CompressedChatImage.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <optional>

class QWidget;

namespace kv::chat {

// Why a picked picture cannot go.
class ChatImagePickException final : public std::exception {
public:
    explicit ChatImagePickException(ChatImagePickError error) : m_error(error) {}
    [[nodiscard]] ChatImagePickError error() const { return m_error; }
    [[nodiscard]] const char* what() const noexcept override
    {
        return m_error == ChatImagePickError::tooLarge ? "chat image: too large" : "chat image: unreadable";
    }

private:
    ChatImagePickError m_error;
};

// Asks for one picture file; none when the user chose nothing.
using ChatImageFileChooser = std::function<QCoro::Task<std::optional<QString>>(QWidget* parent)>;

// The file dialog over the parent, for pictures (JPEG, PNG, WebP and what else Qt reads).
[[nodiscard]] ChatImageFileChooser chatImageFileDialog();

// Picks a picture and compresses it in the background worker after fitting it into 1024 by 1024.
// None when nothing was picked; ChatImagePickException when it cannot be read or stays too large.
[[nodiscard]] QCoro::Task<std::optional<CompressedChatImage>> pickChatImage(QWidget* parent,
                                                                            ChatImageFileChooser chooser = {});

// The picked bytes made small in the background worker, with the picker's 1024 by 1024 box;
// throws ChatImagePickException like pickChatImage.
[[nodiscard]] QCoro::Task<CompressedChatImage> compressPickedChatImage(QByteArray bytes);

}  // namespace kv::chat
