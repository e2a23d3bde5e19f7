#pragma once

#include <QString>

#include <chrono>
#include <functional>

namespace kv::games {

// What the war drums page asks of the app: leave (end the session and close the page),
// minimise it, and show a snack bar over the room.
struct WarDrumsPageHost {
    std::function<void()> leave;
    std::function<void()> minimize;
    std::function<void(const QString& text, std::chrono::milliseconds duration)> snack;
};

}  // namespace kv::games
