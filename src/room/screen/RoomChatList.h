#pragma once

#include "core/records/ChatMessage.h"

#include <QListWidget>

namespace kv::room {

// The stage's chat as plain text lines until the chat part draws it; "new_messages" pill and
// the near-end test the page's counters need.
class RoomChatList final : public QListWidget {
    Q_OBJECT
public:
    explicit RoomChatList(QWidget* parent = nullptr);

    void setMessages(const QList<core::ChatMessage>& messages);
    // No scroll position yet, or within 8 px of the end.
    [[nodiscard]] bool isNearEnd() const;
    void jumpToEnd();
    [[nodiscard]] QStringList lines() const;
    // The line's reply action (double click, or "reply" in its menu); system lines have none.
    void requestReply(int row);
    void setReplyLabel(const QString& label) { m_replyLabel = label; }

Q_SIGNALS:
    void replyRequested(const kv::core::ChatMessage& message);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QList<core::ChatMessage> m_messages;
    QString m_replyLabel = QStringLiteral("reply");
};

}  // namespace kv::room
