#pragma once

#include <QWidget>

namespace kv::core {

class AppSettingsNotifier;
class ConnectivityMonitor;
class NoInternetPanel;

// Wraps the pages inside UpdateOverlay: the page, and over all of it the offline panel while
// the monitor finds the host unreachable (or is checking again) and the panel was not
// dismissed. While the panel shows, the page takes no input.
class NoInternetOverlay final : public QWidget {
    Q_OBJECT
public:
    NoInternetOverlay(ConnectivityMonitor& monitor, const AppSettingsNotifier& settings, QWidget* child,
                      QWidget* parent = nullptr);

    // Made the first time it shows; none before.
    [[nodiscard]] NoInternetPanel* panel() const { return m_panel; }
    [[nodiscard]] bool panelShown() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();

    ConnectivityMonitor& m_monitor;
    const AppSettingsNotifier& m_settings;
    QWidget* m_child;
    NoInternetPanel* m_panel = nullptr;
};

}  // namespace kv::core
