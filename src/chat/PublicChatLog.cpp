/*
 * Appends trim from the front, and each change reports its effect to the caller.
 */
#include "chat/PublicChatLog.h"

namespace kv::chat {

PublicChatLog::Effect PublicChatLog::append(core::ChatMessage message)
{
    Effect e;
    m_lines.append(std::move(message));
    ++m_total;
    e.appended = true;
    while (m_lines.size() > kMaxLines) {
        m_lines.removeFirst();
        e.droppedOldest = true;
    }
    return e;
}

PublicChatLog::Effect PublicChatLog::clear()
{
    Effect e;
    e.cleared = true;
    m_lines.clear();
    // Lets a follower notice a clear, which leaves the total unchanged.
    ++m_clears;
    return e;
}

}  // namespace kv::chat
