/*
 * Clicks through the welcome page inside a real router and checks where the user ends up and what
 * is stored. Agreeing writes a flag and replaces the page, reading the privacy policy only opens
 * another page on top, and a failed write leaves the user where they were. Each test calls init()
 * itself, since one has to prepare the settings path first.
 */
#include "core/settings/AppSettingsNotifier.h"
#include "core/settings/Preferences.h"
#include "core/nav/Router.h"
#include "core/settings/SettingsStore.h"
#include "core/i18n/Translator.h"
#include "legal/WelcomePage.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace kv;

class WelcomePageTest : public ::testing::Test {
protected:
    void init(const QString& prefsPath)
    {
        prefs = std::make_unique<core::Preferences>(prefsPath);
        store = std::make_unique<core::SettingsStore>(*prefs);
        notifier = std::make_unique<core::AppSettingsNotifier>(*store, core::AppSettings::defaults());
        router = std::make_unique<core::Router>(stack);
        router->addRoute("/welcome", [this](const core::RouteMatch&) {
            return new legal::WelcomePage(*notifier, *prefs, *router);
        });
        // Plain labels are enough as targets, because only the route names are checked.
        router->addRoute("/privacy", [](const core::RouteMatch&) { return new QLabel("privacy"); });
        router->addRoute("/auth", [](const core::RouteMatch&) { return new QLabel("auth"); });
        // Comes last, as the router can only open routes that are already registered.
        router->go("/welcome");
    }
    // Gives null when another page is on top, so tests call it only while the welcome page is
    // showing.
    legal::WelcomePage* page() const { return qobject_cast<legal::WelcomePage*>(router->topPage()); }

    QTemporaryDir dir;
    std::unique_ptr<core::Preferences> prefs;
    std::unique_ptr<core::SettingsStore> store;
    std::unique_ptr<core::AppSettingsNotifier> notifier;
    // Declared before the router that works on it, so the router is destroyed first.
    QStackedWidget stack;
    std::unique_ptr<core::Router> router;
};

TEST_F(WelcomePageTest, AgreeingStoresAndReplacesTheStackWithAuth)
{
    init(dir.filePath("p.ini"));
    EXPECT_EQ(page()->titleText(), core::Translator(core::AppLang::ar).tr("welcome_title"));
    page()->agreeButton()->click();
    // Looks at the settings file through a separate object, not through the preferences the page
    // wrote to.
    EXPECT_TRUE(QSettings(dir.filePath("p.ini"), QSettings::IniFormat).value("welcome_accepted").toBool());
    EXPECT_EQ(router->topName(), "/auth");
    // A depth of 1 means the welcome page is gone from the stack, so there is no way back to it.
    EXPECT_EQ(router->depth(), 1);
}

TEST_F(WelcomePageTest, ReadingThePrivacyPolicyStoresNothing)
{
    init(dir.filePath("p.ini"));
    page()->readPrivacyButton()->click();
    EXPECT_EQ(router->topName(), "/privacy");
    router->pop();
    EXPECT_EQ(router->topName(), "/welcome");
    // Checks that the key is absent, which is stricter than reading false.
    EXPECT_FALSE(QSettings(dir.filePath("p.ini"), QSettings::IniFormat).contains("welcome_accepted"));
}

TEST_F(WelcomePageTest, FailedWriteKeepsThePage)
{
    // Makes "p.ini" a folder with something in it, so the settings file cannot be written there.
    // This has to happen before init() opens the path.
    ASSERT_TRUE(QDir(dir.path()).mkpath("p.ini/blocked"));
    init(dir.filePath("p.ini"));
    page()->agreeButton()->click();
    EXPECT_EQ(router->topName(), "/welcome");
    // The button must work again, so the user can retry.
    EXPECT_TRUE(page()->agreeButton()->isEnabled());
}

}  // namespace
