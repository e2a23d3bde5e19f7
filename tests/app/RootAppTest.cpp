/*
 * Exercises the main window as a user would meet it: first page, language, theme and closing.
 * SetUp builds the window on an offline scope with a fresh profile, so the start gate leads to the
 * welcome page. Settings are changed through the notifier in the scope and then read off the
 * window, its page frame and its pages, which checks the link between them. Tests that look at a
 * page wait in reachedWelcome() first, because the gate works after the window is shown.
 */
#include "app/PlaceholderPage.h"
#include "app/RootApp.h"
#include "core/nav/OrientationService.h"
#include "core/nav/Router.h"
#include "core/async/Scope.h"
#include "core/settings/SettingsProviders.h"
#include "core/i18n/Translator.h"
#include "legal/LegalPage.h"
#include "legal/WelcomePage.h"
#include "support/TestWait.h"
#include "support/OfflineScope.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace kv;

class RootAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The override has to be in place before the window is built, as its first read of the
        // settings would otherwise use another store.
        scope.overrideValue(core::preferencesProvider,
                            std::make_unique<core::Preferences>(dir.filePath(QStringLiteral("p.ini"))));
        test::makeOffline(scope);
        window = std::make_unique<app::RootApp>(scope);
        window->resize(420, 760);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // Takes the window down while the scope it was built on is still alive.
    void TearDown() override { window.reset(); }

    void setLang(core::AppLang lang)
    {
        auto& n = scope.read(core::appSettingsProvider);
        n.update(n.current().withLang(lang));
        QCoreApplication::processEvents();  // LanguageChange reaches the pages through the event queue
    }
    // The first real page on a fresh profile: the start gate sends it to the welcome page.
    legal::WelcomePage* welcome() const { return qobject_cast<legal::WelcomePage*>(window->router().topPage()); }
    // Polls the route name, because the gate's redirect arrives through the event loop after SetUp
    // has ended.
    bool reachedWelcome() const
    {
        return test::waitUntil([this] { return window->router().topName() == QLatin1String("/welcome"); });
    }

    // Screenshots land beside the test binary for a person to look at.
    void shot(const QString& name) const
    {
        const QString path = QStringLiteral(KV_TEST_BIN_DIR "/screenshots/") + name + QStringLiteral(".png");
        // QPixmap::save() creates no folders, so a first run would fail without this.
        QDir().mkpath(QStringLiteral(KV_TEST_BIN_DIR "/screenshots"));
        EXPECT_TRUE(window->grab().save(path));
    }

    // The order counts: members are destroyed from the bottom up, so the scope with its
    // preferences goes before the folder that holds their file.
    QTemporaryDir dir;
    core::Scope scope;
    std::unique_ptr<app::RootApp> window;
};

TEST_F(RootAppTest, StartsOnTheStartRouteInArabicRightToLeft)
{
    EXPECT_EQ(window->windowTitle(), "Rovod Iruvi");
    EXPECT_EQ(window->pageFrame()->layoutDirection(), Qt::RightToLeft);
    ASSERT_TRUE(reachedWelcome());
    // welcome() gives null when another type of page is on top, so this has to hold before the
    // title is read.
    ASSERT_NE(welcome(), nullptr);
    EXPECT_EQ(welcome()->titleText(), core::Translator(core::AppLang::ar).tr("welcome_title"));
    EXPECT_EQ(window->orientation().lastRequest(), core::OrientationService::Orientation::portraitUp);
    shot(QStringLiteral("start-ar"));
}

TEST_F(RootAppTest, LanguageSwitchReachesEveryPageAndFlipsTheDirection)
{
    ASSERT_TRUE(reachedWelcome());
    // With this page on top the welcome page stays alive underneath, which puts a visible and a
    // covered page in the same language switch.
    window->router().push(QStringLiteral("/privacy"));
    setLang(core::AppLang::en);
    EXPECT_EQ(window->pageFrame()->layoutDirection(), Qt::LeftToRight);
    auto* privacy = qobject_cast<legal::LegalPage*>(window->router().topPage());
    ASSERT_NE(privacy, nullptr);
    EXPECT_EQ(privacy->titleText(), core::Translator(core::AppLang::en).tr("privacy_policy"));
    EXPECT_EQ(window->windowTitle(), "Rovod Iruvi");
    shot(QStringLiteral("privacy-en"));

    // The page below was built in Arabic and follows too.
    window->router().pop();
    ASSERT_NE(welcome(), nullptr);
    EXPECT_EQ(welcome()->titleText(), "Welcome to KAVELUND");

    // French after English changes the texts but not the direction; the return to Arabic below has
    // to flip it back.
    setLang(core::AppLang::fr);
    EXPECT_EQ(welcome()->titleText(), "Bienvenue sur KAVELUND");
    EXPECT_EQ(window->pageFrame()->layoutDirection(), Qt::LeftToRight);

    setLang(core::AppLang::ar);
    EXPECT_EQ(window->pageFrame()->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(welcome()->titleText(), QStringLiteral("مرحبًا بك في KAVELUND"));
    window->router().push(QStringLiteral("/privacy"));
    shot(QStringLiteral("privacy-ar"));
}

TEST_F(RootAppTest, ThemeFollowsDarkMode)
{
    // The palette at the start is taken as the dark one, as a fresh profile begins in dark mode.
    // The second check compares lightness, so a mere change to another dark colour would not do.
    const QColor dark = window->palette().color(QPalette::Window);
    auto& n = scope.read(core::appSettingsProvider);
    n.update(n.current().withDarkMode(false));
    EXPECT_NE(window->palette().color(QPalette::Window), dark);
    EXPECT_GT(window->palette().color(QPalette::Window).lightness(), dark.lightness());
}

// The hook is a pair: one function tells whether a room is open, the other leaves it.
TEST_F(RootAppTest, CloseWaitsForTheRoomLeaveWhenOneIsOpen)
{
    bool inRoom = true;
    int leaves = 0;
    window->setCloseHook({[&] { return inRoom; },
                          [&]() -> QCoro::Task<> {
                              ++leaves;
                              // Clearing the flag lets a renewed close find no open room and go
                              // through.
                              inRoom = false;
                              co_return;
                          }});
    window->close();
    // Leaving is asynchronous, so the window may still be visible when close() returns; the check
    // polls for up to 5 seconds. The count of 1 below then shows that the room was not left twice.
    QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 5000);
    EXPECT_EQ(leaves, 1);
}

TEST_F(RootAppTest, CloseWithoutRoomIsImmediate)
{
    window->setCloseHook({[] { return false; }, []() -> QCoro::Task<> { co_return; }});
    // close() returns true only if the close event was accepted, so here the window must not put
    // it off as it does for an open room.
    EXPECT_TRUE(window->close());
}

}  // namespace
