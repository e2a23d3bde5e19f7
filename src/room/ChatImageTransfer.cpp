#include "room/ChatImageTransfer.h"

#include "core/async/Spawn.h"
#include "room/sfu/ByteStreamReader.h"
#include "room/sfu/Room.h"

#include <QLoggingCategory>

namespace kv::room {

namespace {
Q_LOGGING_CATEGORY(lcChatImg, "kv.room.chatimg")
}

void ChatImageTransfer::attach(sfu::Room& room)
{
    detach();
    try {
        room.registerByteStreamHandler(QLatin1String(kTopic), [](std::shared_ptr<sfu::ByteStreamReader>, QString) {
            qCInfo(lcChatImg).noquote() << "[chat_img] picture dropped: pictures are not shown yet";
        });
        m_room = &room;
    } catch (...) {
        qCWarning(lcChatImg).noquote() << "[chat_img] register handler failed:" << core::currentExceptionText();
    }
}

void ChatImageTransfer::detach()
{
    if (m_room)
        m_room->unregisterByteStreamHandler(QLatin1String(kTopic));
    m_room.clear();
}

}  // namespace kv::room
