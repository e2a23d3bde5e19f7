/*
 * Runs the complete start through app::bootstrap and checks either the error that stops it or the
 * window and scope it hands back. The settings live in a temporary profile and the scope hook
 * takes the services offline, so the successful start depends on no real account. The start is a
 * coroutine, and test::await rethrows its exceptions here, which lets the failing cases use plain
 * catch blocks.
 */
#include "app/Bootstrap.h"
#include "app/RootApp.h"
#include "core/nav/Router.h"
#include "core/async/Scope.h"
#include "core/settings/SettingsProviders.h"
#include "support/TestWait.h"
#include "support/OfflineScope.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace kv;

TEST(Bootstrap, EmptyKeyStopsBeforeAnyView)
{
    QTemporaryDir dir;
    try {
        (void)test::await(app::bootstrap({QString(), QStringLiteral("http://127.0.0.1:1"), dir.filePath("p.ini")}));
        FAIL() << "bootstrap went on without a key";
    } catch (const std::logic_error& e) {
        // The message has two parts split by a line break: what is wrong, then how to rebuild.
        // section('\n', 1) drops the first line.
        const QString text = QString::fromUtf8(e.what());
        EXPECT_TRUE(text.startsWith(QStringLiteral("مفتاح Supabase فارغ — بُني التطبيق بلا أسراره.\n")));
        EXPECT_TRUE(text.section(QLatin1Char('\n'), 1).startsWith(QStringLiteral("أعد البناء بـ: ")));
    }
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty() ||
                std::none_of(QApplication::topLevelWidgets().begin(), QApplication::topLevelWidgets().end(),
                             [](QWidget* w) { return qobject_cast<app::RootApp*>(w) && w->isVisible(); }));
}

TEST(Bootstrap, StartsTheWindowFromTheStoredSettings)
{
    QTemporaryDir dir;
    {
        // The inner block matters: QSettings writes its file when it is destroyed, so the values
        // are on disk before bootstrap reads them.
        QSettings s(dir.filePath("p.ini"), QSettings::IniFormat);
        s.setValue("set.lang", "en");
        s.setValue("set.darkMode", false);
    }
    app::BootstrapConfig config{QStringLiteral("key"), QStringLiteral("http://127.0.0.1:1"), dir.filePath("p.ini"),
                                [](core::Scope& s) { test::makeOffline(s); }};
    config.preferencesPath = dir.filePath("p.ini");
    auto started = test::await(app::bootstrap(std::move(config)));
    ASSERT_TRUE(started && started->window);
    EXPECT_TRUE(started->window->isVisible());
    // A fresh profile without a session: the start gate sends it to the welcome page.
    EXPECT_TRUE(test::waitUntil([&] { return started->window->router().topName() == QLatin1String("/welcome"); }));
    // Both stored values differ from a fresh profile, which starts in Arabic and dark, so defaults
    // could not pass these checks.
    auto& notifier = started->scope->read(core::appSettingsProvider);
    EXPECT_EQ(notifier.language(), core::AppLang::en);
    EXPECT_FALSE(notifier.current().darkMode);
    EXPECT_EQ(started->window->pageFrame()->layoutDirection(), Qt::LeftToRight);

    // Saves go through the very store the settings were loaded with.
    notifier.update(notifier.current().withLang(core::AppLang::zh));
    QSettings check(dir.filePath("p.ini"), QSettings::IniFormat);
    EXPECT_EQ(check.value("set.lang").toString(), "zh");
}

TEST(Bootstrap, AFailedMediaCheckEndsTheStart)
{
    QTemporaryDir dir;
    app::BootstrapConfig config{QStringLiteral("key"), QStringLiteral("http://127.0.0.1:1"), dir.filePath("p.ini"),
                                [](core::Scope& s) { test::makeOffline(s); }};
    // /bin/false does nothing but exit with code 1, and that code turns up in the message. The
    // error is a runtime_error, apart from the logic_error of an empty key.
    config.mediaCheckProgram = QStringLiteral("/bin/false");
    try {
        (void)test::await(app::bootstrap(std::move(config)));
        FAIL() << "the start went on without its media library";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "GStreamer: the media check ended with code 1");
    }
}

}  // namespace
