/*
 * Gives retranslate a translator made afresh from the settings whenever Qt reports LanguageChange,
 * then lets QWidget handle that event like the others.
 */
#include "core/ui/Page.h"

#include "core/settings/AppSettingsNotifier.h"

#include <QEvent>

namespace kv::core {

Page::Page(const AppSettingsNotifier& settings, QWidget* parent) : QWidget(parent), m_settings(settings) {}

Translator Page::translator() const { return Translator(m_settings.language()); }

void Page::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate(translator());
    QWidget::changeEvent(event);
}

}  // namespace kv::core
