#include "room/screen/RoomChatList.h"

#include "chat/PublicChatModel.h"

#include <QScrollBar>

namespace kv::room {

RoomChatList::RoomChatList(QWidget* parent) : QListView(parent), m_model(new chat::PublicChatModel(this))
{
    setObjectName(QStringLiteral("roomChatList"));
    setModel(m_model);
    setFrameShape(QFrame::NoFrame);
    setWordWrap(true);
    setUniformItemSizes(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Rows are painted by the plain item delegate: outside text never goes through markup.
    setStyleSheet(QStringLiteral("QListView{background: transparent; color: #212121;} QListView::item{background: "
                                 "rgba(255,255,255,0.85); border-radius: 10px; margin: 3px 10px; padding: 6px 10px;}"));
}

void RoomChatList::follow(const chat::PublicChatLog& log) { m_model->follow(log); }

bool RoomChatList::isNearEnd() const
{
    const QScrollBar* bar = verticalScrollBar();
    return !bar || bar->maximum() == 0 || bar->maximum() - bar->value() <= 8;
}

void RoomChatList::jumpToEnd() { scrollToBottom(); }

QStringList RoomChatList::lines() const
{
    QStringList out;
    for (int i = 0; i < m_model->rowCount(); ++i)
        out.append(m_model->index(i).data().toString());
    return out;
}

}  // namespace kv::room
