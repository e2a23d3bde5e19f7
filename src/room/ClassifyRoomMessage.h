#pragma once

#include "room/IncomingMessage.h"

#include <QSet>
#include <QString>

#include <optional>

namespace kv::room {

// Longest chat text kept, in UTF-16 units.
inline constexpr qsizetype kMaxChatTextUnits = 500;

// Sorts one received message. Only the server (no sender) may send "mic_state", "moderation"
// and "system"; a member's own "senderId" is always replaced by the packet's real sender.
// Pure: no state, no I/O.
[[nodiscard]] IncomingMessage classifyRoomMessage(const QJsonObject& object, bool fromServer,
                                                  const QSet<QString>& ignored,
                                                  const std::optional<QString>& sender);

}  // namespace kv::room
