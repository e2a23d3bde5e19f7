/*
 * Drives the no-internet overlay through a real connectivity monitor and checks what the user sees
 * and can click. A connectivity report or a click on a panel button changes the monitor's status,
 * and the overlay answers by showing, updating or removing the panel above the page. Each test
 * starts online with a shown window, reports the connection as gone where it needs the panel, then
 * compares the panel's texts, enabled states and geometry with the expected ones. The count of
 * clicks on the page's own button tells whether the page can be used.
 */
#include "support/FakeScheduler.h"
#include "support/StandInFixture.h"
#include "support/TestWait.h"

#include "core/settings/AppSettingsNotifier.h"
#include "core/net/ConnectivityMonitor.h"
#include "core/ui/NoInternetOverlay.h"
#include "core/ui/NoInternetPanel.h"
#include "core/settings/Preferences.h"
#include "core/settings/SettingsStore.h"
#include "core/i18n/Translator.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using kv::core::AppLang;
using kv::core::ConnectionKind;
using kv::core::NetStatus;
using kv::core::Translator;

class NoInternetOverlayTest : public kv::test::StandInFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first, ahead of the baseUrl() call that gives the monitor the
        // address to check.
        StandInFixture::SetUp();
        // Each object is built on the one before: the store on the preferences, the settings on
        // the store. The file lives in a temporary directory, so each test starts from the default
        // settings.
        prefs = std::make_unique<kv::core::Preferences>(dir.filePath("prefs.ini"));
        store = std::make_unique<kv::core::SettingsStore>(*prefs);
        settings = std::make_unique<kv::core::AppSettingsNotifier>(*store, kv::core::AppSettings::defaults());
        monitor = std::make_unique<kv::core::ConnectivityMonitor>(
            kv::core::ConnectivityMonitor::Options{baseUrl(), 300ms, scheduler});
        // Created without a parent and handed to the overlay. The later mapTo() call needs the
        // overlay to be an ancestor of the button, so the page lives in the overlay's widget tree,
        // and the raw pointers here are valid only as long as the overlay is.
        page = new QWidget;
        pageButton = new QPushButton(QStringLiteral("page"), page);
        QObject::connect(pageButton, &QPushButton::clicked, [this] { ++pageClicks; });
        overlay = std::make_unique<kv::core::NoInternetOverlay>(*monitor, *settings, page);
        overlay->resize(420, 760);
        overlay->show();
        // The clicks and geometry checks need a window that is really up. A fatal failure here
        // makes GoogleTest skip the test body, while TearDown still runs.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(overlay.get()));
    }
    void TearDown() override
    {
        // Reverse order of construction: the overlay was built on references to the monitor and
        // the settings, the settings on the store and the store on the preferences, so each user
        // goes before what it uses.
        overlay.reset();
        monitor.reset();
        settings.reset();
        store.reset();
        prefs.reset();
        StandInFixture::TearDown();
    }
    // Copies the current settings and changes only the language, so the other values stay as they
    // were when update() publishes the copy.
    void setLanguage(AppLang lang)
    {
        auto s = settings->current();
        s.lang = lang;
        settings->update(s);
    }
    // Call this only once the panel is up: overlay->panel() is null while online, and the result
    // is dereferenced unchecked.
    kv::core::NoInternetPanel& panel() { return *overlay->panel(); }
    // Built anew on each call from the language set at that moment, so expected texts follow
    // setLanguage().
    Translator tr() const { return Translator(settings->language()); }

    QTemporaryDir dir;
    std::shared_ptr<kv::test::FakeScheduler> scheduler = std::make_shared<kv::test::FakeScheduler>();
    std::unique_ptr<kv::core::Preferences> prefs;
    std::unique_ptr<kv::core::SettingsStore> store;
    std::unique_ptr<kv::core::AppSettingsNotifier> settings;
    std::unique_ptr<kv::core::ConnectivityMonitor> monitor;
    QWidget* page = nullptr;
    QPushButton* pageButton = nullptr;
    int pageClicks = 0;
    std::unique_ptr<kv::core::NoInternetOverlay> overlay;
};

TEST_F(NoInternetOverlayTest, OnlineShowsOnlyThePage)
{
    EXPECT_FALSE(overlay->panelShown());
    EXPECT_EQ(overlay->panel(), nullptr);
    QTest::mouseClick(pageButton, Qt::LeftButton);
    EXPECT_EQ(pageClicks, 1);
}

TEST_F(NoInternetOverlayTest, OfflineCoversThePageWithThePanelAndBlocksIt)
{
    monitor->onConnectivityChanged({ConnectionKind::none});
    ASSERT_TRUE(overlay->panelShown());
    EXPECT_EQ(panel().geometry(), overlay->rect());
    EXPECT_EQ(panel().title()->text(), tr().tr("no_internet_title"));
    EXPECT_EQ(panel().body()->text(), tr().tr("no_internet_body"));
    EXPECT_EQ(panel().title()->textFormat(), Qt::PlainText);
    EXPECT_EQ(panel().cancelButton()->text(), tr().tr("cancel"));
    EXPECT_EQ(panel().reconnectButton()->text(), tr().tr("reconnect"));
    EXPECT_TRUE(panel().reconnectButton()->isEnabled());
    // A click where the page's button is lands on the panel.
    QWidget* hit = overlay->childAt(pageButton->mapTo(overlay.get(), pageButton->rect().center()));
    // The topmost widget at that point may be the panel or one of its children, such as a label,
    // so both count as covered.
    EXPECT_TRUE(hit == &panel() || panel().isAncestorOf(hit));
    // QTest sends the click straight to the named widget without looking at what lies above it.
    // Covering the button would therefore not be enough to keep the count at 0; the page itself
    // must refuse input.
    QTest::mouseClick(pageButton, Qt::LeftButton);
    EXPECT_EQ(pageClicks, 0);
}

TEST_F(NoInternetOverlayTest, ReconnectShowsReconnectingThenThePanelAgainWhenStillUnreachable)
{
    monitor->onConnectivityChanged({ConnectionKind::none});
    // Set before the click, because the click starts the check at once. With a silent host the
    // check cannot succeed and ends in offline again.
    standIn().setSilent(true);
    QTest::mouseClick(panel().reconnectButton(), Qt::LeftButton);
    // Read with no wait after the click, so the monitor must switch to checking, and the panel to
    // its busy look, within the click itself.
    EXPECT_EQ(monitor->status(), NetStatus::checking);
    ASSERT_TRUE(overlay->panelShown());
    EXPECT_EQ(panel().reconnectButton()->text(), tr().tr("reconnecting"));
    EXPECT_FALSE(panel().reconnectButton()->isEnabled());
    EXPECT_FALSE(panel().cancelButton()->isEnabled());
    EXPECT_TRUE(panel().isSpinning());
    // The check ends asynchronously, so the status is polled until it falls back. The panel stays
    // up throughout and gets its buttons back.
    ASSERT_TRUE(kv::test::waitUntil([&] { return monitor->status() == NetStatus::offline; }));
    ASSERT_TRUE(overlay->panelShown());
    EXPECT_EQ(panel().reconnectButton()->text(), tr().tr("reconnect"));
    EXPECT_TRUE(panel().reconnectButton()->isEnabled());
    EXPECT_TRUE(panel().cancelButton()->isEnabled());
    EXPECT_FALSE(panel().isSpinning());
}

TEST_F(NoInternetOverlayTest, ReconnectThatReachesTheHostRemovesThePanel)
{
    monitor->onConnectivityChanged({ConnectionKind::none});
    QTest::mouseClick(panel().reconnectButton(), Qt::LeftButton);
    ASSERT_TRUE(kv::test::waitUntil([&] { return monitor->status() == NetStatus::online; }));
    EXPECT_FALSE(overlay->panelShown());
    QTest::mouseClick(pageButton, Qt::LeftButton);
    EXPECT_EQ(pageClicks, 1);
}

TEST_F(NoInternetOverlayTest, CancelHidesThePanelWhileTheRetriesGoOn)
{
    monitor->onConnectivityChanged({ConnectionKind::none});
    QTest::mouseClick(panel().cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(overlay->panelShown());
    EXPECT_EQ(monitor->status(), NetStatus::offline);
    // Cancel only dismisses the panel: the monitor still counts as offline and keeps its next
    // retry scheduled.
    EXPECT_TRUE(monitor->retryPending());
    QTest::mouseClick(pageButton, Qt::LeftButton);
    EXPECT_EQ(pageClicks, 1);
}

TEST_F(NoInternetOverlayTest, PanelFollowsTheLanguageAndItsDirection)
{
    monitor->onConnectivityChanged({ConnectionKind::none});
    // The default settings start in a right-to-left language, so the switch to English below has a
    // direction to change.
    EXPECT_EQ(panel().layoutDirection(), Qt::RightToLeft);
    setLanguage(AppLang::en);
    // The panel was already up when the language changed, and nothing is waited for, so the
    // direction and the texts must follow within the settings update.
    EXPECT_EQ(panel().layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(panel().title()->text(), Translator(AppLang::en).tr("no_internet_title"));
    EXPECT_EQ(panel().reconnectButton()->text(), Translator(AppLang::en).tr("reconnect"));
}

}  // namespace
