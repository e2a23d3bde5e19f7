#pragma once

#include <QString>

namespace kv::room {

// Another member's request to watch my camera: who, and its display name when it asked.
struct WatchRequest {
    QString uid;
    QString name;

    friend bool operator==(const WatchRequest&, const WatchRequest&) = default;
};

}  // namespace kv::room
