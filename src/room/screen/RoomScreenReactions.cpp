// The room page's floating reactions: the layer over the chat column that every "music"
// reaction, mine and the others', rises on. Part of RoomScreen.
#include "room/screen/RoomScreen.h"

#include "chat/reactions/FloatingReactionsOverlay.h"

namespace kv::room {

void RoomScreen::buildFloatingReactions()
{
    m_reactions = new chat::FloatingReactionsOverlay(m_stage);
}

chat::FloatingReactionsOverlay* RoomScreen::floatingReactions() const { return m_reactions; }

void RoomScreen::placeFloatingReactions(const QRect& chatArea)
{
    if (!m_reactions)
        return;
    m_reactions->setGeometry(chatArea);
    m_reactions->raise();
}

void RoomScreen::onReaction(const QString& name, const QString& emoji)
{
    if (m_reactions)
        m_reactions->add(name, emoji);
}

}  // namespace kv::room
