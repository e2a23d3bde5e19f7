#pragma once

#include "core/i18n/CoreEnums.h"

#include <QTimer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace kv::core {

class ConnectivityMonitor;

// The offline panel: a dim layer over the whole page with a card that says the host cannot
// be reached, with "cancel" (hide the panel) and "reconnect" (a user check). While a check
// runs both buttons are disabled and "reconnect" shows a spinner and "reconnecting".
class NoInternetPanel final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCardMaxWidth = 360;
    static constexpr int kDimAlpha = 184;  // black at 72 %
    static constexpr QRgb kAlertRed = 0xFFE53935;
    static constexpr int kIconSize = 64;
    static constexpr int kButtonIconSize = 18;

    NoInternetPanel(ConnectivityMonitor& monitor, AppLang lang, QWidget* parent = nullptr);

    void setLanguage(AppLang lang);
    // Reads the monitor's state into the buttons.
    void refresh();

    [[nodiscard]] QLabel* title() const { return m_title; }
    [[nodiscard]] QLabel* body() const { return m_body; }
    [[nodiscard]] QPushButton* cancelButton() const { return m_cancel; }
    [[nodiscard]] QPushButton* reconnectButton() const { return m_reconnect; }
    [[nodiscard]] bool isSpinning() const { return m_spin.isActive(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void retranslate();
    void showIdleIcon();

    ConnectivityMonitor& m_monitor;
    AppLang m_lang;
    QLabel* m_title;
    QLabel* m_body;
    QPushButton* m_cancel;
    QPushButton* m_reconnect;
    QTimer m_spin;
    qreal m_spinAngle = 0;
};

}  // namespace kv::core
