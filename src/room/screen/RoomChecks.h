#pragma once

#include "core/records/RoomAccess.h"

#include <QSet>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace kv::core {
class Translator;
}

namespace kv::room {

// The room's access rules have one definition, in core.
using core::hasRoomPermission;
using core::isStaffOrPermitted;
using core::staffRoles;

// The room's microphone access level for me: "everyone" yes, "moderators" staff or permitted, else no.
[[nodiscard]] bool canUseMic(const QString& accessMic, const QString& role, const QSet<QString>& permissions);
// "m:ss" from a minute on, else the seconds followed by the "sec" text.
[[nodiscard]] QString formatMicRemaining(int seconds, const core::Translator& t);
// A non-empty colour key other than "royal".
[[nodiscard]] bool isRoleColorKey(const std::optional<QString>& key);
// The running game's Arabic label; "لعبة" for anything unknown or no game.
[[nodiscard]] QString activeGameLabel(const std::optional<QVariantMap>& activeGame);
// A background text that is a picture address ("http..."), else none.
[[nodiscard]] std::optional<QString> roomBackgroundUrl(const QString& background);
// The machine is too weak for the microphone ring animation.
[[nodiscard]] bool lowPowerDevice();

}  // namespace kv::room
