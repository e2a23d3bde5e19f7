/*
 * Drives the update overlay and its dialog against an in-process download site and checks which
 * buttons, texts and phases each kind of manifest leads to. The fixture builds the settings
 * objects, and its overlay helper picks the manifest before it creates the overlay, so the answer
 * is in place when the check runs. Exit, browser page and installer launch are callbacks that only
 * record, so the tests read three lists instead of leaving the process. The dialog appears later,
 * from the event loop, so a test must wait for it before touching it.
 */
#include "DownloadSite.h"
#include "core/settings/AppSettingsNotifier.h"
#include "core/settings/Preferences.h"
#include "core/settings/SettingsStore.h"
#include "core/i18n/Translator.h"
#include "support/StandInFixture.h"
#include "support/TestWait.h"
#include "updater/UpdateChecker.h"
#include "updater/UpdateDialog.h"
#include "updater/UpdateOverlay.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace kv;
using namespace kv::updater;
using standin::DownloadSite;

class UpdateDialogTest : public test::StandInFixture {
protected:
    void SetUp() override
    {
        StandInFixture::SetUp();
        prefs = std::make_unique<core::Preferences>(dir.filePath("p.ini"));
        store = std::make_unique<core::SettingsStore>(*prefs);
        // The language is fixed to English so the label checks do not depend on the machine's own
        // language.
        settings = std::make_unique<core::AppSettingsNotifier>(*store, core::AppSettings::defaults().withLang(core::AppLang::en));
    }
    // An overlay over a plain page, checked against the stand-in's manifest.
    std::unique_ptr<UpdateOverlay> overlay(DownloadSite::Manifest m)
    {
        standIn().downloadSite().setManifest(m);
        page = new QPushButton(QStringLiteral("page"));
        UpdateDialog::Actions actions;
        // The callbacks reach the lists through the fixture. The overlay is a local of the test
        // body, so it is gone before the lists are.
        actions.exit = [this](int code) { exits << code; };
        actions.openDownloadPage = [this](const QUrl& u) { opened << u; };
        actions.launcher = [this](QString path) -> QCoro::Task<> {
            launched << path;
            co_return;
        };
        UpdateConfig config{baseUrl(), QStringLiteral("1.0.10"), true};
        auto o = std::make_unique<UpdateOverlay>(page, *settings, config, actions);
        // A child widget reports isVisible() only while its window is shown, so without show() the
        // button checks would all read false.
        o->resize(420, 760);
        o->show();
        return o;
    }
    static QString tr(const char* key) { return core::Translator(core::AppLang::en).tr(key); }

    // Declared before the preferences, so it is destroyed after them and the folder outlives the
    // object that uses a file in it.
    QTemporaryDir dir;
    std::unique_ptr<core::Preferences> prefs;
    std::unique_ptr<core::SettingsStore> store;
    std::unique_ptr<core::AppSettingsNotifier> settings;
    // Null until overlay() runs; each call replaces it with a new page.
    QPushButton* page = nullptr;
    QList<int> exits;
    QList<QUrl> opened;
    QStringList launched;
};

TEST_F(UpdateDialogTest, RequiredUpdateBlocksThePage)
{
    auto o = overlay(DownloadSite::Manifest::updateRequired);
    ASSERT_TRUE(test::waitUntil([&] { return o->dialog() != nullptr; }));
    UpdateDialog* d = o->dialog();
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(page->isEnabled()) << "the page below cannot be reached";
    // The dialog takes the overlay's whole area, which leaves no strip of the page open to a
    // click.
    EXPECT_EQ(d->geometry(), o->rect());
    EXPECT_TRUE(d->canAutoInstall());
    EXPECT_EQ(d->bodyLabel()->text(), tr("update_required_body_auto"));
    EXPECT_TRUE(d->installButton()->isVisible());
    EXPECT_FALSE(d->downloadButton()->isVisible());
    EXPECT_TRUE(d->exitButton()->isVisible());
    // Escape closes an ordinary QDialog, so a required update has to hold against it.
    QTest::keyClick(d, Qt::Key_Escape);
    EXPECT_TRUE(d->isVisible()) << "no escape";
    // save() does not create folders, so the folder must exist before the picture is written.
    QDir().mkpath(QStringLiteral(KV_TEST_BIN_DIR "/screenshots"));
    o->grab().save(QStringLiteral(KV_TEST_BIN_DIR "/screenshots/update-required-en.png"));
}

TEST_F(UpdateDialogTest, UpToDateShowsOnlyThePage)
{
    auto o = overlay(DownloadSite::Manifest::upToDate);
    QSignalSpy spy(&o->checker(), &UpdateChecker::changed);
    // An event that must not happen can only be waited out: wait() gives false when 500 ms pass
    // without the signal. It also runs the event loop that the check needs to get its answer.
    EXPECT_FALSE(spy.wait(500));
    EXPECT_EQ(o->dialog(), nullptr);
    EXPECT_TRUE(page->isEnabled());
}

TEST_F(UpdateDialogTest, WithoutADigestOnlyTheBrowserDownloadIsOffered)
{
    auto o = overlay(DownloadSite::Manifest::requiredWithoutHash);
    ASSERT_TRUE(test::waitUntil([&] { return o->dialog() != nullptr; }));
    UpdateDialog* d = o->dialog();
    EXPECT_FALSE(d->canAutoInstall());
    EXPECT_EQ(d->bodyLabel()->text(), tr("update_required_body"));
    EXPECT_FALSE(d->installButton()->isVisible());
    ASSERT_TRUE(d->downloadButton()->isVisible());
    // The click must hand over the very address the site offers; the callback only notes it, so no
    // browser opens.
    QTest::mouseClick(d->downloadButton(), Qt::LeftButton);
    EXPECT_EQ(opened, QList<QUrl>{standIn().downloadSite().installerUrl()});
    QTest::mouseClick(d->exitButton(), Qt::LeftButton);
    EXPECT_EQ(exits, QList<int>{0});
}

TEST_F(UpdateDialogTest, InstallRunsToTheEndAndExits)
{
    auto o = overlay(DownloadSite::Manifest::updateRequired);
    ASSERT_TRUE(test::waitUntil([&] { return o->dialog() != nullptr; }));
    UpdateDialog* d = o->dialog();
    QTest::mouseClick(d->installButton(), Qt::LeftButton);
    // These three checks read the state straight after the click, before the test waits again, so
    // the dialog has to turn busy at once and not with the first progress report.
    EXPECT_TRUE(d->isBusy());
    EXPECT_FALSE(d->exitButton()->isVisible()) << "no exit while busy";
    EXPECT_FALSE(d->installButton()->isEnabled());
    ASSERT_TRUE(test::waitUntil([&] { return !exits.isEmpty(); }));
    EXPECT_EQ(exits, QList<int>{0});
    EXPECT_EQ(launched.size(), 1);
    EXPECT_EQ(d->phase(), UpdatePhase::installing);
    // The recording launcher leaves the downloaded file on disk, so the test removes the folder
    // that holds it.
    for (const QString& p : launched)
        QDir(QFileInfo(p).absolutePath()).removeRecursively();
}

TEST_F(UpdateDialogTest, FailedInstallOffersRetryAndTheBrowser)
{
    auto o = overlay(DownloadSite::Manifest::requiredCorruptFile);
    ASSERT_TRUE(test::waitUntil([&] { return o->dialog() != nullptr; }));
    UpdateDialog* d = o->dialog();
    // await() rethrows what a task throws, so this line also shows that install() keeps the
    // failure to itself and reports it as a phase.
    test::await(d->install());
    EXPECT_EQ(d->phase(), UpdatePhase::failed);
    EXPECT_TRUE(launched.isEmpty());
    EXPECT_TRUE(d->failedLabel()->isVisible());
    EXPECT_EQ(d->failedLabel()->text(), tr("update_install_failed"));
    EXPECT_TRUE(d->installButton()->isEnabled());
    EXPECT_TRUE(d->downloadButton()->isVisible());
    EXPECT_TRUE(d->exitButton()->isVisible());
    EXPECT_TRUE(d->showManualDownload());
    EXPECT_TRUE(exits.isEmpty());
}

TEST_F(UpdateDialogTest, FollowsTheLanguage)
{
    auto o = overlay(DownloadSite::Manifest::updateRequired);
    ASSERT_TRUE(test::waitUntil([&] { return o->dialog() != nullptr; }));
    // No event loop runs between this change and the checks, so the open dialog has to follow the
    // notifier directly. Arabic also turns the layout round, which a change of text alone would
    // not show.
    settings->update(settings->current().withLang(core::AppLang::ar));
    EXPECT_EQ(o->dialog()->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(o->dialog()->installButton()->text(), core::Translator(core::AppLang::ar).tr("update_install_now"));
    o->grab().save(QStringLiteral(KV_TEST_BIN_DIR "/screenshots/update-required-ar.png"));
}

}  // namespace
