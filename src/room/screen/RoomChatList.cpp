#include "room/screen/RoomChatList.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>

namespace kv::room {

RoomChatList::RoomChatList(QWidget* parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("roomChatList"));
    setFrameShape(QFrame::NoFrame);
    setWordWrap(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setStyleSheet(QStringLiteral("QListWidget{background: transparent;} QListWidget::item{background: "
                                 "rgba(255,255,255,0.85); border-radius: 10px; margin: 3px 10px; padding: 6px 10px; "
                                 "color: #212121;}"));
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* it) { requestReply(row(it)); });
}

void RoomChatList::requestReply(int row)
{
    if (row < 0 || row >= m_messages.size() || m_messages.at(row).type == QLatin1String("system"))
        return;
    Q_EMIT replyRequested(m_messages.at(row));
}

void RoomChatList::contextMenuEvent(QContextMenuEvent* event)
{
    const int r = row(itemAt(event->pos()));
    if (r < 0 || r >= m_messages.size() || m_messages.at(r).type == QLatin1String("system"))
        return;
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(m_replyLabel, this, [this, r] { requestReply(r); });
    menu->popup(event->globalPos());
}

void RoomChatList::setMessages(const QList<core::ChatMessage>& messages)
{
    // Item texts are plain: QListWidget never reads markup.
    m_messages = messages;
    QStringList want;
    for (const auto& m : messages) {
        if (m.type == QLatin1String("system"))
            want.append(m.text);
        else
            want.append(m.senderName + QStringLiteral(": ") + m.text);
    }
    if (want == lines())
        return;
    clear();
    addItems(want);
}

bool RoomChatList::isNearEnd() const
{
    const QScrollBar* bar = verticalScrollBar();
    return !bar || bar->maximum() == 0 || bar->maximum() - bar->value() <= 8;
}

void RoomChatList::jumpToEnd() { scrollToBottom(); }

QStringList RoomChatList::lines() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out.append(item(i)->text());
    return out;
}

}  // namespace kv::room
