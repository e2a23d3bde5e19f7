#pragma once

#include <QJsonObject>

#include <optional>

namespace kv::room {

// The chat line's "senderIsMod", "senderIsSupport" and "senderIsRoyal" as the sender's
// server-set metadata confirms them: a member writes its own flags, so a claim without the
// matching "role" (a staff role: master, orange, support, admin; "support") or "isRoyal"
// true is cleared. Without metadata every flag is cleared.
void confirmSenderFlags(QJsonObject& line, const std::optional<QJsonObject>& senderMetadata);

// The roles whose members count as moderators in a chat line.
[[nodiscard]] bool isStaffRole(const QString& role);

}  // namespace kv::room
