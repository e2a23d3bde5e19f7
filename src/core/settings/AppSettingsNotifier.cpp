/*
 * Swaps in a new settings record, signals what changed and then saves it.
 */
#include "core/settings/AppSettingsNotifier.h"

#include "core/settings/SettingsStore.h"

namespace kv::core {

AppSettingsNotifier::AppSettingsNotifier(SettingsStore& store, AppSettings initial, QObject* parent)
    : QObject(parent), m_store(store), m_current(std::move(initial))
{
}

void AppSettingsNotifier::update(const AppSettings& next)
{
    if (next != m_current) {
        // Copied before the overwrite, as the language and theme signals need the old values to
        // compare with.
        const AppSettings previous = m_current;
        m_current = next;
        Q_EMIT changed(m_current);
        if (previous.lang != m_current.lang)
            Q_EMIT languageChanged(m_current.lang);
        if (previous.darkMode != m_current.darkMode)
            Q_EMIT themeModeChanged(themeMode());
    }
    // Runs for an unchanged record too, so calling again after a failed save retries it.
    m_store.save(next);
}

}  // namespace kv::core
