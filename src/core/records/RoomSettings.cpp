/*
 * Fills the room's settings from the entry answer and later lays server packets over them.
 * fromSystem() picks the usable keys out of a packet, and appliedTo() writes just those into a
 * copy. lockMode and welcomeMessage are not part of a change, so they pass through as they were.
 */
#include "core/records/RoomSettings.h"

namespace kv::core {

RoomSettings RoomSettings::fromJoin(const RoomJoinInfo& join)
{
    RoomSettings s;
    s.accessCamera = join.accessCamera();
    s.accessPrivate = join.accessPrivate();
    s.accessMic = join.accessMic();
    s.lockMode = join.lockMode();
    s.background = join.background();
    s.barColors = join.barColors();
    s.welcomeMessage = join.welcomeMessage();
    return s;
}

RoomSettingsChange RoomSettingsChange::fromSystem(const QJsonObject& packet)
{
    auto text = [&packet](const char* key) -> std::optional<QString> {
        const QJsonValue v = packet.value(QLatin1String(key));
        // Absent, null and non-text values all mean "no change", but an empty string is a change
        // and replaces the old value.
        return v.isString() ? std::optional<QString>(v.toString()) : std::nullopt;
    };
    RoomSettingsChange c;
    c.camAccess = text("camAccess");
    c.pmAccess = text("pmAccess");
    c.micAccess = text("micAccess");
    c.background = text("background");
    const QJsonValue bars = packet.value(QLatin1String("barColors"));
    // An empty object still sets barColors, to an empty map, so isEmpty() is then false.
    if (bars.isObject())
        c.barColors = bars.toObject().toVariantMap();
    return c;
}

RoomSettings RoomSettingsChange::appliedTo(RoomSettings settings) const
{
    if (camAccess)
        settings.accessCamera = *camAccess;
    if (pmAccess)
        settings.accessPrivate = *pmAccess;
    if (micAccess)
        settings.accessMic = *micAccess;
    if (background)
        settings.background = *background;
    if (barColors)
        settings.barColors = *barColors;
    return settings;
}

}  // namespace kv::core
