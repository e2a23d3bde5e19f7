#pragma once

#include "room/CamMessage.h"
#include "room/CamState.h"

#include <QString>

#include <functional>
#include <optional>

namespace kv::room {

// The receiving side of the "cam" messages as a pure change of the camera state: no room,
// no sending. What is left to do (sends, callbacks, notice) comes back as effects.
class CamReceiver final {
public:
    struct Effects {
        bool notify = false;
        // The set of watched cameras changed: the subscriptions follow it.
        bool watchedChanged = false;
        // My viewers changed: "viewers" goes to everyone.
        bool publishViewers = false;
        // My request was approved: start watching that broadcaster ("view_join" to it).
        std::optional<QString> startWatching;
        std::optional<QString> kickedBy;
        std::optional<QString> deniedBy;
    };

    using DisplayName = std::function<QString(const QString&)>;

    // The receiver column of the "cam" table; a message from myself (or with no sender) does
    // nothing. me is none while the room has no local participant.
    static Effects apply(CamState& state, const CamMessage& message, const std::optional<QString>& me,
                         const DisplayName& displayName);
    // A decoded map, read first; a malformed one does nothing.
    static Effects apply(CamState& state, const QJsonObject& map, const std::optional<QString>& me,
                         const DisplayName& displayName);
    // A broadcaster is gone ("stopped" or it left): its camera, my watching and my request.
    static Effects removeBroadcaster(CamState& state, const QString& identity);
};

}  // namespace kv::room
