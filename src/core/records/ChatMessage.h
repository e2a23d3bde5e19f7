#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace kv::core {

// One chat line: public, private or a local system line.
struct ChatMessage {
    struct Reply {
        QString senderName;
        QString preview;
    };

    QString type = QStringLiteral("public");
    QString senderId;
    QString senderName;
    QString text;
    QString targetId;
    QString mentionUid;
    bool senderIsMod = false;
    bool senderIsSupport = false;
    bool senderIsRoyal = false;
    qint64 ts = 0;
    std::optional<Reply> reply;
    std::optional<QString> picture;

    // Never fails: missing or mistyped keys take their defaults; a flag is set only by true.
    [[nodiscard]] static ChatMessage fromJson(const QJsonObject& o);
    // A local system line of this kind, stamped now.
    [[nodiscard]] static ChatMessage systemLine(const QString& kind, const QString& text);
    [[nodiscard]] QJsonObject toJson() const;
};

}  // namespace kv::core
