#pragma once

#include "core/settings/AppSettingsNotifier.h"
#include "core/settings/Preferences.h"
#include "core/async/Scope.h"
#include "core/settings/SettingsStore.h"

namespace kv::core {

// The preferences file of the process (the app's config folder by default).
extern const Provider<Preferences> preferencesProvider;
// A store over the scope's preferences; at start-up, the one the settings were loaded with.
extern const Provider<SettingsStore> settingsStoreProvider;
// The current settings; by default the defaults, at start-up the loaded record.
// Its language() and themeMode() with their change signals serve as the language and theme providers.
extern const Provider<AppSettingsNotifier> appSettingsProvider;

}  // namespace kv::core
