#pragma once

#include "core/records/RoomJoinInfo.h"

#include <QJsonObject>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace kv::core {

// Who may use the camera, private messages or the microphone: "everyone", "moderators" or
// "none"; any other text is kept as it came.
using AccessLevel = QString;
// "open", "code" or "none".
using LockMode = QString;
// {"top": {"bg", "bg2", "fg"}, "bottom": {...}} as a string-keyed map.
using BarColors = QVariantMap;
using WelcomeMessage = RoomJoinInfo::Welcome;

// The room's seven settings as the room page holds them.
struct RoomSettings {
    AccessLevel accessCamera = QStringLiteral("everyone");
    AccessLevel accessPrivate = QStringLiteral("everyone");
    AccessLevel accessMic = QStringLiteral("everyone");
    LockMode lockMode = QStringLiteral("open");
    QString background = QStringLiteral("none");
    std::optional<BarColors> barColors;
    WelcomeMessage welcomeMessage;

    [[nodiscard]] static RoomSettings fromJoin(const RoomJoinInfo& join);
};

// The settings a server "system" packet changes: each of its five keys that is present with the
// right type, in the order camAccess, pmAccess, micAccess, background, barColors.
struct RoomSettingsChange {
    std::optional<AccessLevel> camAccess;
    std::optional<AccessLevel> pmAccess;
    std::optional<AccessLevel> micAccess;
    std::optional<QString> background;
    std::optional<BarColors> barColors;

    [[nodiscard]] static RoomSettingsChange fromSystem(const QJsonObject& packet);
    [[nodiscard]] bool isEmpty() const { return !camAccess && !pmAccess && !micAccess && !background && !barColors; }
    // The change applied to a copy of the settings.
    [[nodiscard]] RoomSettings appliedTo(RoomSettings settings) const;
};

}  // namespace kv::core
