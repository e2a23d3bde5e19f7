#pragma once

#include <QString>

#include <optional>

namespace kv::room {

// One queued royal entry video: who, which video, how long, which name card.
struct RoyalEntryItem {
    QString name;
    std::optional<QString> entryVideo;
    std::optional<int> entryMs;
    std::optional<QString> cardDesign;
};

}  // namespace kv::room
