#include "core/ui/NoInternetOverlay.h"

#include "core/settings/AppSettingsNotifier.h"
#include "core/net/ConnectivityMonitor.h"
#include "core/ui/NoInternetPanel.h"

#include <QVBoxLayout>

namespace kv::core {

NoInternetOverlay::NoInternetOverlay(ConnectivityMonitor& monitor, const AppSettingsNotifier& settings,
                                     QWidget* child, QWidget* parent)
    : QWidget(parent), m_monitor(monitor), m_child(child)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    m_panel = new NoInternetPanel(monitor, settings.language(), this);
    m_panel->hide();

    connect(&monitor, &ConnectivityMonitor::changed, this, [this] { rebuild(); });
    connect(&settings, &AppSettingsNotifier::languageChanged, this, [this](AppLang lang) { m_panel->setLanguage(lang); });
    rebuild();
}

bool NoInternetOverlay::panelShown() const { return m_panel->isVisibleTo(this); }

void NoInternetOverlay::rebuild()
{
    const bool show = m_monitor.showsOfflinePanel();
    m_panel->refresh();
    m_child->setEnabled(!show);
    if (show) {
        m_panel->setGeometry(rect());
        m_panel->show();
        m_panel->raise();
        if (!m_panel->hasFocus() && isVisible())
            m_panel->setFocus();
    } else {
        m_panel->hide();
    }
}

void NoInternetOverlay::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_panel->setGeometry(rect());
}

}  // namespace kv::core
