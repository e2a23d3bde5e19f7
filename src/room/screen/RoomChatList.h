#pragma once

#include "chat/PublicChatLog.h"

#include <QListView>

namespace kv::chat {
class PublicChatModel;
}

namespace kv::room {

// The stage's chat as plain "name: text" rows until the bubbles draw it; follows the
// session's public list one row at a time, and answers the near-end test the page's
// "new_messages" counters need.
class RoomChatList final : public QListView {
    Q_OBJECT
public:
    explicit RoomChatList(QWidget* parent = nullptr);

    void follow(const chat::PublicChatLog& log);
    // No scroll position yet, or within 8 px of the end.
    [[nodiscard]] bool isNearEnd() const;
    void jumpToEnd();
    // The rows as the user reads them.
    [[nodiscard]] QStringList lines() const;
    [[nodiscard]] chat::PublicChatModel& chatModel() const { return *m_model; }

private:
    chat::PublicChatModel* m_model = nullptr;
};

}  // namespace kv::room
