#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace kv::room {

// A member's announced cosmetics ("royalUpdate"). Each key present sets that entry: a text,
// or none for an empty one. Anything but short texts makes the whole packet unusable.
struct RoyalUpdate {
    using Entry = std::optional<std::optional<QString>>;  // absent / none / text
    Entry cardDesign, frame, avatar;

    static constexpr qsizetype kMaxUnits = 256;
    // Nothing when a present value is not a text or longer than kMaxUnits. Ids in the packet
    // are not read: whose entries change is the SFU's stamped sender's.
    [[nodiscard]] static std::optional<RoyalUpdate> fromJson(const QJsonObject& o);
};

}  // namespace kv::room
