#pragma once

#include <QStyledItemDelegate>

class QListView;

namespace kv::chat {
class PublicChatModel;
}

namespace kv::room {

// Until the chat draws bubbles: a public line made only of one to three table emoji shows as
// the sender's name and a row of large animated emoji in place of its plain text row.
class ChatEmojiRows final : public QStyledItemDelegate {
    Q_OBJECT
public:
    ChatEmojiRows(QListView& list, chat::PublicChatModel& model);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void addRows(int first, int last);

    QListView& m_list;
    chat::PublicChatModel& m_model;
};

}  // namespace kv::room
