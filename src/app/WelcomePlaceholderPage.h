#pragma once

#include "core/Page.h"

class QLabel;
class QPushButton;

namespace kv::core {
class Preferences;
class Router;
}  // namespace kv::core

namespace kv::app {

// Stands for the welcome page until it is built: its agree button stores "welcome_accepted"
// and goes to "/auth".
class WelcomePlaceholderPage final : public core::Page {
    Q_OBJECT
public:
    WelcomePlaceholderPage(const core::AppSettingsNotifier& settings, core::Preferences& prefs, core::Router& router,
                           QWidget* parent = nullptr);

    [[nodiscard]] QPushButton* agreeButton() const { return m_agree; }

protected:
    void retranslate(const core::Translator& t) override;

private:
    void agree();

    core::Preferences& m_prefs;
    core::Router& m_router;
    QLabel* m_title;
    QPushButton* m_agree;
};

}  // namespace kv::app
