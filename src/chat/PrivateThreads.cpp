/*
 * Threads live in a hash, which has no useful order, so a separate list of peers is kept in step
 * with it.
 */
#include "chat/PrivateThreads.h"

namespace kv::chat {

void PrivateThreads::append(const QString& peer, core::ChatMessage message)
{
    auto it = m_threads.find(peer);
    if (it == m_threads.end()) {
        it = m_threads.insert(peer, {});
        m_order.append(peer);
    }
    it->append(std::move(message));
    while (it->size() > kMaxMessages)
        it->removeFirst();
}

void PrivateThreads::remove(const QString& peer)
{
    // An unknown peer leaves the order untouched.
    if (m_threads.remove(peer))
        m_order.removeOne(peer);
}

void PrivateThreads::clear()
{
    m_threads.clear();
    m_order.clear();
}

}  // namespace kv::chat
