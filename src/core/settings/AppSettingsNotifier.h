#pragma once

#include "core/settings/AppSettings.h"

#include <QObject>

namespace kv::core {

class SettingsStore;

// Holds the current settings for the whole process. update() makes the new record
// current at once (listeners see it before the write), then saves it.
class AppSettingsNotifier final : public QObject {
    Q_OBJECT
public:
    AppSettingsNotifier(SettingsStore& store, AppSettings initial, QObject* parent = nullptr);

    [[nodiscard]] const AppSettings& current() const { return m_current; }
    [[nodiscard]] AppLang language() const { return m_current.lang; }
    [[nodiscard]] ThemeMode themeMode() const { return m_current.darkMode ? ThemeMode::dark : ThemeMode::light; }

    // Throws StorageError when the save fails; the new record stays current.
    void update(const AppSettings& next);

Q_SIGNALS:
    void changed(const kv::core::AppSettings& settings);
    void languageChanged(kv::core::AppLang lang);
    void themeModeChanged(kv::core::ThemeMode mode);

private:
    SettingsStore& m_store;
    AppSettings m_current;
};

}  // namespace kv::core
