#include "room/screen/RoomChatList.h"

#include "chat/PublicChatModel.h"
#include "room/screen/ChatEmojiRows.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>

namespace kv::room {

RoomChatList::RoomChatList(QWidget* parent) : QListView(parent), m_model(new chat::PublicChatModel(this))
{
    setObjectName(QStringLiteral("roomChatList"));
    setModel(m_model);
    setItemDelegate(new ChatEmojiRows(*this, *m_model));
    setFrameShape(QFrame::NoFrame);
    setWordWrap(true);
    setUniformItemSizes(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Rows are painted by the plain item delegate: outside text never goes through markup.
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { requestReply(i.row()); });
    setStyleSheet(QStringLiteral("QListView{background: transparent; color: #212121;} QListView::item{background: "
                                 "rgba(255,255,255,0.85); border-radius: 10px; margin: 3px 10px; padding: 6px 10px;}"));
}

void RoomChatList::requestReply(int row)
{
    if (row < 0 || row >= m_model->rowCount() || m_model->at(row).type == QLatin1String("system"))
        return;
    Q_EMIT replyRequested(m_model->at(row));
}

void RoomChatList::contextMenuEvent(QContextMenuEvent* event)
{
    const int row = indexAt(event->pos()).row();
    if (row < 0 || row >= m_model->rowCount() || m_model->at(row).type == QLatin1String("system"))
        return;
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(m_replyLabel, this, [this, row] { requestReply(row); });
    menu->popup(event->globalPos());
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
