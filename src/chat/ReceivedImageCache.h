#pragma once

#include "core/records/ReceivedChatImage.h"

#include <deque>
#include <memory>

namespace kv::chat {

// The newest chat pictures of both directions keep their bytes; an older one is released in
// every message that holds it, which then shows it expired.
class ReceivedImageCache final {
public:
    static constexpr std::size_t kCapacity = 40;

    void add(std::shared_ptr<core::ReceivedChatImage> image);
    // Releases every picture's bytes and forgets them.
    void clear();
    [[nodiscard]] std::size_t size() const { return m_images.size(); }

private:
    std::deque<std::shared_ptr<core::ReceivedChatImage>> m_images;
};

}  // namespace kv::chat
