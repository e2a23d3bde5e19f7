#pragma once

#include "core/records/ReceivedChatImage.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

namespace kv::core {

// One line a room shows in text: a public line, a private message or a local system line.
// The same record is the body of the "public" and "private" room messages. Immutable apart
// from the shared picture; copyWith makes a changed copy.
struct ChatMessage {
    QString type = QStringLiteral("public");
    QString senderId;
    QString senderName;  // on a system line: its kind
    QString text;
    std::optional<QString> textColor;
    std::optional<QString> senderColorKey;
    std::optional<QString> targetId;
    bool senderIsMod = false;
    bool senderIsSupport = false;
    std::optional<QString> replyToName;
    std::optional<QString> replyToText;
    std::optional<QString> mentionUid;
    bool senderIsRoyal = false;
    std::optional<QString> senderFrame;
    std::optional<QString> senderCardDesign;
    std::optional<QString> senderAvatar;
    qint64 ts = 0;
    std::shared_ptr<ReceivedChatImage> image;  // never written to JSON

    static constexpr qsizetype kMaxTextUnits = 500;
    static constexpr qsizetype kReplyPreviewUnits = 80;

    // Keys in the wire order; optional keys only when present, flags only when true.
    [[nodiscard]] nlohmann::ordered_json toJson() const;
    // toJson as compact UTF-8 JSON text, the bytes that go on the wire.
    [[nodiscard]] QByteArray toJsonBytes() const;
    // None when "ts" is neither a number nor null/missing: the packet is then dropped. Texts
    // take the value's text form, flags only JSON true; the picture stays absent.
    [[nodiscard]] static std::optional<ChatMessage> fromJson(const QJsonObject& o);
    // A copy with the picture replaced and, when given, the sender and its royal flag.
    [[nodiscard]] ChatMessage copyWith(std::shared_ptr<ReceivedChatImage> image,
                                       std::optional<QString> senderId = std::nullopt,
                                       std::optional<bool> senderIsRoyal = std::nullopt) const;

    [[nodiscard]] bool mentions(const QString& identity) const
    {
        return mentionUid && !identity.isEmpty() && *mentionUid == identity;
    }

    // A local system line of this kind, stamped at nowMs.
    [[nodiscard]] static ChatMessage systemLine(const QString& kind, const QString& text, qint64 nowMs);
    // "ban"/"kick": actor "␟" target, only when both names are there.
    [[nodiscard]] static std::optional<ChatMessage> removalLine(const QString& kind, const QString& actor,
                                                                const QString& target, qint64 nowMs);
    // The microphone lines: actor "␟" target (which may be empty); none without an actor.
    [[nodiscard]] static std::optional<ChatMessage> micLine(const QString& kind, const QString& actor,
                                                            const QString& target, qint64 nowMs);
};

// At most 500 UTF-16 units, never splitting a surrogate pair.
[[nodiscard]] QString truncateChatText(const QString& text);
// The quoted part of an answer: the text, else "📷" for a picture, else "".
[[nodiscard]] QString replyPreviewText(const ChatMessage& message);
// A preview longer than 80 units: its first 80 (whole code points) and "…".
[[nodiscard]] QString cutReplyPreview(const QString& preview);

}  // namespace kv::core
