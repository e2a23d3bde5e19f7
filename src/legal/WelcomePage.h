#pragma once

#include "core/ui/Page.h"

class QLabel;
class QPushButton;

namespace kv::core {
class Preferences;
class Router;
}  // namespace kv::core

namespace kv::legal {

// The first-run page: how the app treats privacy and which permissions it asks for; the
// agreement is stored before the sign-in page.
class WelcomePage final : public core::Page {
    Q_OBJECT
public:
    static constexpr const char* kAcceptedKey = "welcome_accepted";

    WelcomePage(const core::AppSettingsNotifier& settings, core::Preferences& prefs, core::Router& router,
                QWidget* parent = nullptr);

    // Stores the agreement; goes to "/auth" only when the write succeeded.
    void acceptWelcome();

    [[nodiscard]] QPushButton* agreeButton() const { return m_agree; }
    [[nodiscard]] QPushButton* readPrivacyButton() const { return m_readPrivacy; }
    [[nodiscard]] QString titleText() const;

protected:
    void retranslate(const core::Translator& t) override;

private:
    core::Preferences& m_prefs;
    core::Router& m_router;
    QLabel* m_icon;
    QLabel* m_title;
    QLabel* m_privacyHead;
    QLabel* m_privacyBody;
    QLabel* m_permsHead;
    QLabel* m_permsBody;
    QPushButton* m_readPrivacy;
    QPushButton* m_agree;
};

}  // namespace kv::legal
