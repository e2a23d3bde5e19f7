#include "room/screen/RoomChatList.h"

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
}

void RoomChatList::setMessages(const QList<core::ChatMessage>& messages)
{
    // Item texts are plain: QListWidget never reads markup.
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
