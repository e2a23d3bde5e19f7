/*
 * Lays an offline panel over a page and disables the page while the panel shows. The monitor's
 * change signal leads to rebuild(), which reads the current state afresh, so repeated signals do
 * no harm.
 */
#include "core/ui/NoInternetOverlay.h"

#include "core/settings/AppSettingsNotifier.h"
#include "core/net/ConnectivityMonitor.h"
#include "core/ui/NoInternetPanel.h"

#include <QVBoxLayout>

namespace kv::core {

NoInternetOverlay::NoInternetOverlay(ConnectivityMonitor& monitor, const AppSettingsNotifier& settings,
                                     QWidget* child, QWidget* parent)
    : QWidget(parent), m_monitor(monitor), m_settings(settings), m_child(child)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding the page to the layout makes it a child of this widget.
    layout->addWidget(child);

    connect(&monitor, &ConnectivityMonitor::changed, this, [this] { rebuild(); });
    connect(&settings, &AppSettingsNotifier::languageChanged, this, [this](AppLang lang) {
        if (m_panel)
            m_panel->setLanguage(lang);
    });
    rebuild();
}

// Asks relative to this widget, so the answer holds even while the overlay itself is not on
// screen.
bool NoInternetOverlay::panelShown() const { return m_panel && m_panel->isVisibleTo(this); }

void NoInternetOverlay::rebuild()
{
    const bool show = m_monitor.showsOfflinePanel();
    // Most runs never go offline: the panel is made when it is first needed.
    if (!m_panel && !show)
        return;
    if (!m_panel)
        m_panel = new NoInternetPanel(m_monitor, m_settings.language(), this);
    m_panel->refresh();
    m_child->setEnabled(!show);
    if (show) {
        // The panel is not in the layout, so its geometry is set here and again in resizeEvent.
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
    if (m_panel)
        m_panel->setGeometry(rect());
}

}  // namespace kv::core
