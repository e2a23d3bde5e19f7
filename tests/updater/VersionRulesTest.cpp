/*
 * Pins down the updater's rules without network or event loop: how versions compare, which
 * download addresses pass, and how the manifest is read. Tables of cases feed three parameterised
 * tests, so a new case is one more row. Plain tests add single rules beside them, and the last one
 * feeds damaged manifests through the parser and on into the version comparison.
 */
#include "updater/UpdateManifest.h"
#include "updater/VersionRules.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

using namespace kv::updater;

struct VersionCase {
    const char* offered;
    bool newer;
};
// GoogleTest finds PrintTo by the argument's type, so it has to stay in the same namespace as the
// struct. Without it a failing case would be shown as raw bytes.
void PrintTo(const VersionCase& c, std::ostream* os) { *os << '"' << c.offered << '"'; }

class NewerThanBuild : public ::testing::TestWithParam<VersionCase> {};

TEST_P(NewerThanBuild, ComparesTheFirstThreeParts)
{
    // The running version comes first and the offered one second; swapped, the table would mean
    // the opposite.
    EXPECT_EQ(isNewerVersion(QStringLiteral("1.0.10"), QString::fromLatin1(GetParam().offered)), GetParam().newer);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, NewerThanBuild,
    ::testing::Values(VersionCase{"1.0.11", true}, VersionCase{"1.1", true}, VersionCase{"2", true},
                      VersionCase{"v1.0.11", true}, VersionCase{"1..11", true}, VersionCase{"1.0.10", false},
                      VersionCase{"1.0.9", false}, VersionCase{"1.0", false}, VersionCase{"0.9.99", false},
                      VersionCase{"1.0.10.5", false}, VersionCase{"1.0.10-beta", false}, VersionCase{"", false},
                      VersionCase{"1.0.99999999999999999999999", false}));

TEST(VersionPart, DigitsOnlyAndOverflowIsZero)
{
    EXPECT_EQ(versionPart("10-beta"), 10);
    EXPECT_EQ(versionPart("v2"), 2);
    EXPECT_EQ(versionPart(""), 0);
    EXPECT_EQ(versionPart("x"), 0);
    // Twenty nines do not fit in 64 bits. Zero as the result keeps an absurd number from looking
    // like an update.
    EXPECT_EQ(versionPart("99999999999999999999"), 0);
}

struct UrlCase {
    const char* url;
    // Empty when the address must be refused.
    const char* expected;
};
void PrintTo(const UrlCase& c, std::ostream* os) { *os << '"' << c.url << '"'; }

class SanitizeUrl : public ::testing::TestWithParam<UrlCase> {};

TEST_P(SanitizeUrl, OnlyHttpsOnTheSiteDomain)
{
    EXPECT_EQ(sanitizeDownloadUrl(QString::fromLatin1(GetParam().url), QUrl(QStringLiteral("https://dl.kavelund.app"))),
              QString::fromLatin1(GetParam().expected));
}

// A host passes if it is the site's own or ends in a dot followed by it, so the cdn host is
// accepted while the evildl one, which merely ends in the same letters, is not. Upper-case hosts
// come back in lower case. Credentials, other schemes, a missing scheme and a space in the path
// are each refused.
INSTANTIATE_TEST_SUITE_P(
    Urls, SanitizeUrl,
    ::testing::Values(
        UrlCase{"https://dl.kavelund.app/a.exe", "https://dl.kavelund.app/a.exe"},
        UrlCase{"https://cdn.dl.kavelund.app/a.exe", "https://cdn.dl.kavelund.app/a.exe"},
        UrlCase{"https://DL.KAVELUND.APP/a.exe", "https://dl.kavelund.app/a.exe"},
        UrlCase{"http://dl.kavelund.app/a.exe", ""}, UrlCase{"https://evildl.kavelund.app/a.exe", ""},
        UrlCase{"https://dl.kavelund.app.evil.com/a.exe", ""}, UrlCase{"https://user:pw@dl.kavelund.app/a.exe", ""},
        UrlCase{"file:///C:/a.exe", ""}, UrlCase{"://bad url", ""}, UrlCase{"", ""},
        UrlCase{"dl.kavelund.app/a.exe", ""}, UrlCase{"https://dl.kavelund.app/a b.exe", ""}));

TEST(SanitizeUrl, LoopbackSiteMayUsePlainHttp)
{
    const QUrl site(QStringLiteral("http://127.0.0.1:8780"));
    // The ports differ, 9000 against 8780, so the port is not compared. A private network address
    // is not loopback, and an https site gets no plain http even on its own host.
    EXPECT_EQ(sanitizeDownloadUrl("http://127.0.0.1:9000/x.exe", site), "http://127.0.0.1:9000/x.exe");
    EXPECT_EQ(sanitizeDownloadUrl("http://10.0.0.1/x.exe", site), "");
    EXPECT_EQ(sanitizeDownloadUrl("http://dl.kavelund.app/x.exe", QUrl("https://dl.kavelund.app")), "");
}

struct ManifestCase {
    const char* body;
    bool ok;
    // Compared only when ok is true.
    const char* latest;
};
void PrintTo(const ManifestCase& c, std::ostream* os) { *os << c.body; }

class ManifestParse : public ::testing::TestWithParam<ManifestCase> {};

TEST_P(ManifestParse, ReadsTheWindowsEntry)
{
    const auto m = UpdateManifest::parse(QByteArray(GetParam().body));
    ASSERT_EQ(m.has_value(), GetParam().ok);
    if (m) {
        EXPECT_EQ(m->latest, QString::fromLatin1(GetParam().latest));
    }
}

// A missing or null entry is a valid manifest with nothing to offer and gives an empty version. A
// value of the wrong type, such as the number 12 or a text in place of the windows object, refuses
// the whole manifest.
INSTANTIATE_TEST_SUITE_P(
    Manifests, ManifestParse,
    ::testing::Values(ManifestCase{R"({"windows":{"latest":"1.2","url":"u","sha256":"h"}})", true, "1.2"},
                      ManifestCase{R"({"windows":null})", true, ""}, ManifestCase{R"({})", true, ""},
                      ManifestCase{R"({"windows":{"latest":null}})", true, ""},
                      ManifestCase{R"({"windows":{"latest":12}})", false, ""},
                      ManifestCase{R"({"windows":"x"})", false, ""}, ManifestCase{R"([1,2])", false, ""},
                      ManifestCase{"not json", false, ""}, ManifestCase{"", false, ""}));

// The manifest comes from the network: corrupted bodies never break the reader.
TEST(ManifestProperty, FlippedAndCutBodiesAreReadOrRefused)
{
    const QByteArray good = R"({"windows":{"latest":"1.0.11","url":"https://dl.kavelund.app/a.exe","sha256":"ab"}})";
    // The fixed seed gives the same 4000 bodies on each run, so a failure can be repeated.
    QRandomGenerator rng(7);
    for (int round = 0; round < 4000; ++round) {
        // bounded() leaves out its upper limit, so the added 1 lets the cut keep the whole body; a
        // draw of 0 gives an empty one.
        QByteArray b = good.left(qsizetype(rng.bounded(int(good.size()) + 1)));
        // Overwrites up to three bytes. An empty body has no index to draw, hence the second
        // condition.
        for (int flips = int(rng.bounded(4)); flips > 0 && !b.isEmpty(); --flips)
            b[rng.bounded(int(b.size()))] = char(rng.bounded(256));
        const auto m = UpdateManifest::parse(b);
        if (m)
            (void)isNewerVersion("1.0.10", m->latest);
    }
    // Nothing is compared: the test passes by getting here without a crash or an exception.
    SUCCEED();
}

}  // namespace
