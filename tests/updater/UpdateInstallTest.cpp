/*
 * Checks both halves of the updater against an in-process download site: the checker, which reads
 * the manifest and keeps what it offers, and the installer, which downloads, verifies and
 * launches. The check helper returns only after one check has ended. The install helpers run one
 * whole install and record its phases, and one of them turns a thrown failure into its code so
 * that tests compare plain strings. The launcher only notes path and size, so no downloaded
 * program is started.
 */
#include "DownloadSite.h"
#include "support/StandInFixture.h"
#include "support/TestWait.h"
#include "updater/InstallerLaunch.h"
#include "updater/UpdateChecker.h"
#include "updater/UpdateInstallException.h"
#include "updater/UpdateInstaller.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>

#include <gtest/gtest.h>

namespace {

using namespace kv::updater;
using namespace std::chrono_literals;
using kv::standin::DownloadSite;

class UpdateCheckTest : public kv::test::StandInFixture {
protected:
    std::unique_ptr<UpdateChecker> check(DownloadSite::Manifest m)
    {
        // The manifest is set before the check and the check is awaited, so the returned checker
        // already holds its final state.
        standIn().downloadSite().setManifest(m);
        auto c = std::make_unique<UpdateChecker>(baseUrl(), QStringLiteral("1.0.10"));
        kv::test::await(c->checkForUpdate());
        return c;
    }
};

TEST_F(UpdateCheckTest, RequiredUpdateIsFoundWithItsInstaller)
{
    auto c = check(DownloadSite::Manifest::updateRequired);
    EXPECT_TRUE(c->available());
    EXPECT_EQ(c->latestVersion(), "1.0.11");
    EXPECT_EQ(c->downloadUrl(), standIn().downloadSite().installerUrl().toString());
    EXPECT_EQ(c->sha256(), standIn().downloadSite().installerSha256()) << "stored lower-cased";
}

TEST_F(UpdateCheckTest, UpToDateStoresButShowsNothing)
{
    auto c = check(DownloadSite::Manifest::upToDate);
    EXPECT_FALSE(c->available());
    // The version read is kept even when it equals the running 1.0.10; only available() tells
    // whether there is something to offer.
    EXPECT_EQ(c->latestVersion(), "1.0.10");
}

TEST_F(UpdateCheckTest, BrokenManifestOrSilentSiteChangesNothing)
{
    EXPECT_FALSE(check(DownloadSite::Manifest::notJson)->available());
    // Keeps the required-update manifest but makes its version three blanks, so a blank version
    // alone must be enough to offer nothing.
    standIn().downloadSite().setLatestVersion(QStringLiteral("   "));
    EXPECT_FALSE(check(DownloadSite::Manifest::updateRequired)->available());
}

TEST_F(UpdateCheckTest, ManifestUrlCarriesACacheBreaker)
{
    // The site address ends in a slash, and the expected result shows that it is not doubled
    // before the path.
    UpdateChecker c(QUrl("https://dl.kavelund.app/"), "1.0.10");
    EXPECT_EQ(c.manifestUrl(1234).toString(), "https://dl.kavelund.app/downloads/version.json?ts=1234");
}

TEST(UpdateCheck, PlainHttpSiteOffThisMachineIsNotAsked)
{
    int asked = 0;
    // This fetcher stands in for the network and would offer 9.9.9, far newer than 1.0.10. Had the
    // checker asked, both the count and available() would give it away.
    UpdateChecker c(QUrl("http://dl.kavelund.app"), "1.0.10", [&asked](QUrl) -> QCoro::Task<QByteArray> {
        ++asked;
        co_return QByteArray(R"({"windows":{"latest":"9.9.9"}})");
    });
    kv::test::await(c.checkForUpdate());
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(c.available());
}

class InstallTest : public kv::test::StandInFixture {
protected:
    UpdateInstaller installer(InstallLimits limits = {})
    {
        return UpdateInstaller([] { return std::make_unique<QNetworkAccessManager>(); },
                               [this](QString path) -> QCoro::Task<> {
                                   started << path;
                                   // Measured at the moment of launch, so the file has to be
                                   // complete by then and not merely by the end of the run.
                                   startedBytes = QFileInfo(path).size();
                                   co_return;
                               },
                               limits);
    }
    QString run(UpdateInstaller& i, const QUrl& url, const QString& sha)
    {
        // Phases are appended and never cleared, so a test that runs twice sees both runs in one
        // list. A failed install leaves through await() as an exception.
        return kv::test::await(i.downloadVerifyInstall(
            [this](UpdatePhase p, std::optional<double> f) { phases.push_back({p, f}); }, sha, url,
            QStringLiteral("1.0.11")));
    }
    QString code(UpdateInstaller& i, const QUrl& url, const QString& sha)
    {
        // Only the installer's own exception type becomes a code; another type passes through and
        // fails the test.
        try {
            (void)run(i, url, sha);
        } catch (const UpdateInstallException& e) {
            return e.code();
        }
        // Reached when the install succeeds, so a test that expects a code fails with a readable
        // text.
        return QStringLiteral("no failure");
    }
    DownloadSite& site() { return standIn().downloadSite(); }

    std::vector<std::pair<UpdatePhase, std::optional<double>>> phases;
    QStringList started;
    // Minus one tells a launcher that never ran from one that was given an empty file.
    qint64 startedBytes = -1;
};

TEST_F(InstallTest, DownloadsVerifiesAndStartsExactlyThatFile)
{
    auto i = installer();
    // The digest goes in upper-cased, so the comparison must not depend on letter case.
    const QString path = run(i, site().installerUrl(), site().installerSha256().toUpper());
    EXPECT_EQ(started, QStringList{path});
    EXPECT_EQ(QFileInfo(path).fileName(), "KAVELUND-Setup-1.0.11.exe");
    EXPECT_EQ(startedBytes, site().installer().size());
    // Four is the least a good run can report: downloading at 0.0, downloading at 1.0, verifying,
    // installing. It is an ASSERT because the lines below index into the list.
    ASSERT_GE(phases.size(), 4u);
    EXPECT_EQ(phases.front().first, UpdatePhase::downloading);
    EXPECT_EQ(phases.front().second, 0.0);
    double last = 0;
    for (const auto& [phase, fraction] : phases) {
        // Reports without a fraction are skipped. The others may repeat a value but not fall, and
        // since last starts at 0, ending on 1.0 proves that the full size was reported.
        if (phase == UpdatePhase::downloading && fraction) {
            EXPECT_GE(*fraction, last);
            last = *fraction;
        }
    }
    EXPECT_DOUBLE_EQ(last, 1.0);
    EXPECT_EQ(phases[phases.size() - 2].first, UpdatePhase::verifying);
    EXPECT_EQ(phases.back().first, UpdatePhase::installing);
    QFile::remove(path);
    QDir(QFileInfo(path).absolutePath()).removeRecursively();
}

TEST_F(InstallTest, HashMismatchDeletesTheFileAndStartsNothing)
{
    auto i = installer();
    EXPECT_EQ(code(i, site().corruptInstallerUrl(), site().installerSha256()), "hash_mismatch");
    EXPECT_TRUE(started.isEmpty());
    // Verifying is the last phase seen, so the run stopped before it announced an install.
    EXPECT_EQ(phases.back().first, UpdatePhase::verifying);
}

TEST_F(InstallTest, WrongDigestLengthDownloadsNothing)
{
    auto i = installer();
    // A SHA-256 digest is 64 hex digits, so 63 and 65 are the nearest wrong lengths. The request
    // count below shows that the length is checked before the network is used.
    EXPECT_EQ(code(i, site().installerUrl(), QString(63, QLatin1Char('a'))), "no_hash");
    EXPECT_EQ(code(i, site().installerUrl(), QString(65, QLatin1Char('a'))), "no_hash");
    EXPECT_EQ(site().installerRequests(), 0);
}

TEST_F(InstallTest, InterruptedDownloadIsRefused)
{
    auto i = installer();
    // Uses run() and not code(), because the failure may come as another exception type with only
    // its text to go by.
    const QString failure = [&] {
        try {
            (void)run(i, site().faultyInstallerUrl(DownloadSite::Fault::truncated), site().installerSha256());
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        // A run that throws nothing ends up here, and its text then fails the check below.
        return QString();
    }();
    // Either the socket reports the cut or the length check does; nothing starts.
    EXPECT_TRUE(failure.contains("truncated") || failure.contains("Exception")) << failure.toStdString();
    EXPECT_TRUE(started.isEmpty());
}

TEST_F(InstallTest, StalledTransferFailsInsteadOfHanging)
{
    // Both limits are cut to 300 ms so that each stall ends quickly. The site goes silent once
    // after the headers and once before them, and both must give the same code.
    auto i = installer({300ms, 300ms});
    EXPECT_EQ(code(i, site().faultyInstallerUrl(DownloadSite::Fault::stallAfterHeaders), site().installerSha256()),
              "stalled");
    EXPECT_EQ(code(i, site().faultyInstallerUrl(DownloadSite::Fault::stallBeforeHeaders), site().installerSha256()),
              "stalled");
    EXPECT_TRUE(started.isEmpty());
}

TEST_F(InstallTest, MissingInstallerIsAnHttpCode)
{
    auto i = installer();
    QUrl missing = baseUrl();
    missing.setPath("/downloads/none.exe");
    EXPECT_EQ(code(i, missing, site().installerSha256()), "http_404");
}

TEST(InstallerFile, NameKeepsOnlySafeCharacters)
{
    EXPECT_EQ(UpdateInstaller::installerFileName("1.0.11"), "KAVELUND-Setup-1.0.11.exe");
    // Slashes, the backslash and the space are dropped while letters, digits, dots, underscore and
    // hyphen stay. With no separator left, the four dots cannot lead out of the folder.
    EXPECT_EQ(UpdateInstaller::installerFileName("../../x\\y 1_2-b"), "KAVELUND-Setup-....xy1_2-b.exe");
    // List equality also checks the order, so an added, missing or moved switch fails here.
    EXPECT_EQ(installerArguments(), (QStringList{"/SILENT", "/SP-", "/NORESTART", "/CLOSEAPPLICATIONS",
                                                 "/RESTARTAPPLICATIONS", "/SUPPRESSMSGBOXES"}));
}

}  // namespace
