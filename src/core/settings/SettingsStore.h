#pragma once

#include "core/settings/AppSettings.h"

namespace kv::core {

class Preferences;

// Reads and writes the thirteen "set." keys; the one place that fixes them.
class SettingsStore final {
public:
    explicit SettingsStore(Preferences& prefs) : m_prefs(prefs) {}

    [[nodiscard]] AppSettings load();
    // Writes every key in the fixed order; throws StorageError at the first failed write.
    void save(const AppSettings& settings);

    [[nodiscard]] Preferences& preferences() const { return m_prefs; }

private:
    Preferences& m_prefs;
};

}  // namespace kv::core
