/*
 * Holds the user settings as a plain value whose member initialisers are the defaults. The with
 * methods return a changed copy and leave the original alone, so they can be chained and the
 * result handed as a whole to AppSettingsNotifier::update().
 */
#pragma once

#include "core/i18n/CoreEnums.h"

#include <QString>

#include <optional>

namespace kv::core {

// The thirteen user settings, in their fixed order.
struct AppSettings {
    std::optional<QString> fontColor;  // "#rrggbb" or none
    double fontScale = 1.0;
    PrivatePolicy privatePolicy = PrivatePolicy::everyone;
    bool sndJoinLeave = true;
    bool sndSpeaker = true;
    bool sndPrivate = true;
    bool vibPrivate = true;
    bool sndRoyalEntry = true;
    bool entryFx = true;
    bool sndRocket = true;
    bool disableMusic = false;
    AppLang lang = AppLang::ar;
    bool darkMode = true;

    [[nodiscard]] static const AppSettings& defaults();

    // Copies with one field changed; withFontColor(std::nullopt) clears it explicitly.
    [[nodiscard]] AppSettings withFontColor(std::optional<QString> v) const { auto c = *this; c.fontColor = std::move(v); return c; }
    [[nodiscard]] AppSettings withFontScale(double v) const { auto c = *this; c.fontScale = v; return c; }
    [[nodiscard]] AppSettings withPrivatePolicy(PrivatePolicy v) const { auto c = *this; c.privatePolicy = v; return c; }
    [[nodiscard]] AppSettings withLang(AppLang v) const { auto c = *this; c.lang = v; return c; }
    [[nodiscard]] AppSettings withDarkMode(bool v) const { auto c = *this; c.darkMode = v; return c; }

    // Compares field by field, so a newly added field takes part by itself.
    // AppSettingsNotifier::update() relies on this to decide whether to signal a change.
    bool operator==(const AppSettings&) const = default;
};

}  // namespace kv::core
