/*
 * Queues pictures in arrival order; past the capacity the oldest is released before it is dropped,
 * because other holders may still share the object.
 */
#include "chat/ReceivedImageCache.h"

namespace kv::chat {

void ReceivedImageCache::add(std::shared_ptr<core::ReceivedChatImage> image)
{
    if (!image)
        return;
    m_images.push_back(std::move(image));
    while (m_images.size() > kCapacity) {
        m_images.front()->release();
        m_images.pop_front();
    }
}

void ReceivedImageCache::clear()
{
    for (const auto& image : m_images)
        image->release();
    m_images.clear();
}

}  // namespace kv::chat
