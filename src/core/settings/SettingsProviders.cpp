/*
 * Wires the settings objects together: the notifier's factory reads the store and the store's
 * factory reads the preferences, while the notifier starts from defaults without loading the file.
 */
#include "core/settings/SettingsProviders.h"

namespace kv::core {

const Provider<Preferences> preferencesProvider{
    "preferences", [](Scope&) { return std::make_unique<Preferences>(); }};

const Provider<SettingsStore> settingsStoreProvider{
    "settingsStore", [](Scope& s) { return std::make_unique<SettingsStore>(s.read(preferencesProvider)); }};

const Provider<AppSettingsNotifier> appSettingsProvider{
    "appSettings", [](Scope& s) {
        return std::make_unique<AppSettingsNotifier>(s.read(settingsStoreProvider), AppSettings::defaults());
    }};

}  // namespace kv::core
