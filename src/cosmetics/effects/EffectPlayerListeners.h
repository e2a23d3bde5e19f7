#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace kv::cosmetics {

// The ordered listener list of a player; a notification runs over a copy, so a listener may
// remove itself or others while it runs.
class EffectPlayerListeners final {
public:
    int add(std::function<void()> fn)
    {
        m_items.push_back({++m_lastId, std::move(fn)});
        return m_lastId;
    }
    void remove(int id)
    {
        for (auto it = m_items.begin(); it != m_items.end(); ++it)
            if (it->first == id) {
                m_items.erase(it);
                return;
            }
    }
    void clear() { m_items.clear(); }
    void notify() const
    {
        const auto copy = m_items;
        for (const auto& item : copy)
            if (item.second)
                item.second();
    }

private:
    std::vector<std::pair<int, std::function<void()>>> m_items;
    int m_lastId = 0;
};

}  // namespace kv::cosmetics
