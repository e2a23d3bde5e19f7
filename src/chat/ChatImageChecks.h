#pragma once

#include "chat/ChatEnums.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace kv::chat {

// Pictures travel and decode within these bounds.
inline constexpr qint64 kMaxChatImageBytes = 600'000;
inline constexpr int kMaxChatImageSide = 4096;
inline constexpr qint64 kChatImageFloodMs = 1'500;

// What the receiver knows of an arriving picture stream before reading it.
struct ChatImageHeaderFacts {
    // The "msg" attribute as a JSON object; none when missing, bad JSON or not an object.
    std::optional<QJsonObject> header;
    QString sender;
    bool senderIsRoyal = false;
    qint64 declaredSize = 0;
    bool senderIgnored = false;
    QString myIdentity;
    // When this sender's last picture was accepted; none when never.
    std::optional<qint64> lastAcceptedMs;
    qint64 nowMs = 0;
};

// The "msg" attribute as a JSON object, none otherwise.
[[nodiscard]] std::optional<QJsonObject> chatImageHeaderOf(const QString& attribute);

// badHeader, notRoyal, tooLarge, ignored, notForMe, flood, in that order; else accept.
[[nodiscard]] ChatImageVerdict checkChatImageHeader(const ChatImageHeaderFacts& facts);

// The read bytes: their count, their kind, and the size the picture says it has, which must fit
// 4096 on each side before anything decodes it.
[[nodiscard]] ChatImageVerdict checkChatImageBytes(const QByteArray& bytes);

// JPEG, PNG or WebP by their first bytes; at least 12 bytes.
[[nodiscard]] bool isSupportedImageMagic(const QByteArray& bytes);

// A "w" or "h" attribute as pixels: unreadable or missing counts 0; kept within 1..4096.
[[nodiscard]] int clampImageDimension(const std::optional<QString>& text);

}  // namespace kv::chat
