#include "support/TestWait.h"
#include "core/identity/DeviceIdentity.h"
#include "core/settings/Preferences.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using kv::core::DeviceAnchors;
using kv::core::DeviceIdentity;
using kv::core::DeviceInfo;
using kv::core::DeviceProbe;
using kv::core::Preferences;
using namespace std::chrono_literals;

// ---- pure rules -------------------------------------------------------------------------

struct SerialCase {
    const char* name;
    std::optional<const char*> serial;
    bool junk;
};
void PrintTo(const SerialCase& c, std::ostream* os) { *os << c.name; }

class JunkSerialRule : public ::testing::TestWithParam<SerialCase> {};

TEST_P(JunkSerialRule, Classifies)
{
    const auto& c = GetParam();
    const std::optional<QString> value =
        c.serial ? std::optional<QString>(QString::fromUtf8(*c.serial)) : std::nullopt;
    EXPECT_EQ(DeviceIdentity::isJunkSerial(value), c.junk);
}

INSTANTIATE_TEST_SUITE_P(
    Table, JunkSerialRule,
    ::testing::Values(SerialCase{"absent", std::nullopt, true}, SerialCase{"empty", "", true},
                      SerialCase{"four_chars", "AB12", true}, SerialCase{"blanks_only", "        ", true},
                      SerialCase{"maker_filler_any_case", "To Be Filled By O.E.M.", true},
                      SerialCase{"default_string", "Default string", true},
                      SerialCase{"oem_inside", "XYZOEM123", true}, SerialCase{"n_a", "N/A 12345", true},
                      SerialCase{"system_serial", "System Serial Number", true},
                      SerialCase{"not_available", "Not Available", true},
                      SerialCase{"ten_zeros", "0000000000", true},
                      SerialCase{"two_distinct", "ab-ab-ab-ab", true},
                      SerialCase{"pairs_one_to_nine", "12-34-56-78-9", true},
                      SerialCase{"zero_to_nine", "0123456789", true},
                      SerialCase{"one_to_zero", "1:2:3:4:5:6:7:8:9:0", true},
                      SerialCase{"separators_only", "--__..::--", true},
                      SerialCase{"bios_with_blanks", "  PF2ABCD7  ", false},
                      SerialCase{"disk_serial", "WD-WCC4N7KX1234", false},
                      SerialCase{"three_distinct", "aabbc", false},
                      SerialCase{"eleven_digits", "12345678901", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HashAnchor, IsTheDigestOfPrefixKindEmptyFieldAndValue)
{
    // sha256("kavelund|disk||WD-123")
    EXPECT_EQ(DeviceIdentity::hashAnchor(QStringLiteral("disk"), QStringLiteral("WD-123")),
              QStringLiteral("ccbfa9cb4e19d52666344b128c1fac932ef02bbbf415a4b20ab08094d8a55483"));
    EXPECT_NE(DeviceIdentity::hashAnchor(QStringLiteral("board"), QStringLiteral("WD-123")),
              DeviceIdentity::hashAnchor(QStringLiteral("disk"), QStringLiteral("WD-123")));
}

struct ParseCase {
    const char* name;
    const char* output;
    std::optional<const char*> boardInput;  // what boardId hashes, or none
    std::optional<const char*> diskInput;
};
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class SerialParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(SerialParse, HashesOnlyUsableSerials)
{
    const auto& c = GetParam();
    const DeviceAnchors a = DeviceIdentity::parseSerialAnchors(QString::fromUtf8(c.output));
    if (c.boardInput) {
        EXPECT_EQ(a.value(QStringLiteral("boardId")),
                  DeviceIdentity::hashAnchor(QStringLiteral("board"), QString::fromUtf8(*c.boardInput)));
    } else {
        EXPECT_FALSE(a.contains(QStringLiteral("boardId")));
    }
    if (c.diskInput) {
        EXPECT_EQ(a.value(QStringLiteral("diskId")),
                  DeviceIdentity::hashAnchor(QStringLiteral("disk"), QString::fromUtf8(*c.diskInput)));
    } else {
        EXPECT_FALSE(a.contains(QStringLiteral("diskId")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SerialParse,
    ::testing::Values(
        ParseCase{"junk_board_usable_bios", "B=to be filled by o.e.m.\nS=  pf2abcd7  \nD=\n", "|PF2ABCD7", std::nullopt},
        ParseCase{"all_three_crlf", "B=brd-77a1\r\nS=sys4455x\r\nD=wd-wcc4n7kx\r\n", "BRD-77A1|SYS4455X", "WD-WCC4N7KX"},
        ParseCase{"usable_board_only", "B=MB1234567\nS=Default string\nD=0000000000", "MB1234567|", std::nullopt},
        ParseCase{"later_line_wins", "D=none\nD=S3Z9NB0K\n", std::nullopt, "S3Z9NB0K"},
        ParseCase{"equals_elsewhere_ignored", "XB=MB1234567\nB MB7654321\nD==S3Z9NB0K\n", std::nullopt, "=S3Z9NB0K"},
        ParseCase{"nothing_printed", "", std::nullopt, std::nullopt},
        ParseCase{"error_text", "Get-CimInstance : Access denied\n", std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SerialParseCorrupted, EveryFlippedBitGivesAResultNotACrash)
{
    const QByteArray clean("B=MB1234567\r\nS=PF2ABCD7\nD=WD-WCC4N7KX\n");
    for (int i = 0; i < clean.size() * 8; ++i) {
        QByteArray bad = clean;
        bad[i / 8] = static_cast<char>(bad[i / 8] ^ (1 << (i % 8)));
        const DeviceAnchors a = DeviceIdentity::parseSerialAnchors(QString::fromUtf8(bad));
        for (const QString& k : a.keys())
            EXPECT_EQ(a.value(k)->size(), 64);
        (void)DeviceIdentity::smbiosHardwareId(QString::fromUtf8(bad));
    }
}

struct UuidCase {
    const char* name;
    const char* output;
    std::optional<const char*> id;
};
void PrintTo(const UuidCase& c, std::ostream* os) { *os << c.name; }

class SmbiosRule : public ::testing::TestWithParam<UuidCase> {};

TEST_P(SmbiosRule, AcceptsOnlyAWellFormedNonZeroUuid)
{
    const auto got = DeviceIdentity::smbiosHardwareId(QString::fromUtf8(GetParam().output));
    if (GetParam().id) {
        EXPECT_EQ(got, QString::fromUtf8(*GetParam().id));
    } else {
        EXPECT_FALSE(got.has_value());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SmbiosRule,
    ::testing::Values(UuidCase{"lower_case_with_newline", "4c4c4544-0042-3510-8057-b4c04f4a4d32\r\n",
                               "smbios:4C4C4544-0042-3510-8057-B4C04F4A4D32"},
                      UuidCase{"all_zeros", "00000000-0000-0000-0000-000000000000", std::nullopt},
                      UuidCase{"thirty_five_chars", "4C4C4544-0042-3510-8057-B4C04F4A4D3", std::nullopt},
                      UuidCase{"not_hex", "4C4C4544-0042-3510-8057-B4C04F4A4DZZ", std::nullopt},
                      UuidCase{"empty", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct ScreenCase {
    const char* name;
    double w, h, ratio;
    const char* text;
};
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class ScreenText : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenText, TruncatesSizesAndWritesTheRatioAsADecimal)
{
    const auto& c = GetParam();
    EXPECT_EQ(DeviceIdentity::screenText(c.w, c.h, c.ratio), QString::fromUtf8(c.text));
}

INSTANTIATE_TEST_SUITE_P(Table, ScreenText,
                         ::testing::Values(ScreenCase{"fractional_ratio", 1920, 1080, 1.25, "1920x1080@1.25"},
                                           ScreenCase{"ratio_one", 1920.9, 1080.4, 1.0, "1920x1080@1.0"},
                                           ScreenCase{"ratio_two", 3840, 2160, 2.0, "3840x2160@2.0"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NewInstallId, IsARandomVersionFourUuid)
{
    const QRegularExpression shape(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    QSet<QString> seen;
    for (int i = 0; i < 200; ++i) {
        const QString id = DeviceIdentity::newInstallId();
        ASSERT_TRUE(shape.match(id).hasMatch()) << id.toStdString();
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 200);
}

// ---- the identity over preferences and probes ---------------------------------------------

struct ProbeCounts {
    int uuid = 0;
    int serials = 0;
};

DeviceProbe fakeProbe(std::shared_ptr<ProbeCounts> counts, QString uuid, QString serials,
                      std::optional<DeviceInfo> info)
{
    DeviceProbe p;
    p.deviceInfo = [info] { return info; };
    p.smbiosUuidText = [counts, uuid]() -> QCoro::Task<QString> {
        ++counts->uuid;
        return [](QString u) -> QCoro::Task<QString> { co_return u; }(uuid);
    };
    p.serialText = [counts, serials]() -> QCoro::Task<QString> {
        ++counts->serials;
        return [](QString s) -> QCoro::Task<QString> { co_return s; }(serials);
    };
    return p;
}

class DeviceIdentityTest : public ::testing::Test {
protected:
    QString prefsPath() const { return m_dir.filePath(QStringLiteral("prefs.ini")); }
    QTemporaryDir m_dir;
};

TEST_F(DeviceIdentityTest, InstallIdIsStableAcrossRestarts)
{
    QString first;
    {
        Preferences prefs(prefsPath());
        DeviceIdentity identity(prefs, fakeProbe(std::make_shared<ProbeCounts>(), {}, {}, std::nullopt));
        first = kv::test::await(identity.installId());
        EXPECT_EQ(kv::test::await(identity.installId()), first);
    }
    Preferences reopened(prefsPath());
    EXPECT_EQ(reopened.string(QStringLiteral("device_install_id")), first);
    DeviceIdentity again(reopened, fakeProbe(std::make_shared<ProbeCounts>(), {}, {}, std::nullopt));
    EXPECT_EQ(kv::test::await(again.installId()), first);
}

TEST_F(DeviceIdentityTest, ConcurrentFirstCallsShareOneId)
{
    Preferences prefs(prefsPath());
    DeviceIdentity identity(prefs, fakeProbe(std::make_shared<ProbeCounts>(), {}, {}, std::nullopt));
    auto a = identity.installId();
    auto b = identity.installId();
    const QString idA = kv::test::await(std::move(a));
    const QString idB = kv::test::await(std::move(b));
    EXPECT_EQ(idA, idB);
    EXPECT_EQ(prefs.string(QStringLiteral("device_install_id")), idA);
}

TEST_F(DeviceIdentityTest, AFailedWriteFailsThatCallOnly)
{
    // The preferences file sits below a regular file, so it can never be written.
    QFile blocker(m_dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Preferences prefs(m_dir.filePath(QStringLiteral("blocker/prefs.ini")));
    DeviceIdentity identity(prefs, fakeProbe(std::make_shared<ProbeCounts>(), {}, {}, std::nullopt));
    EXPECT_ANY_THROW(kv::test::await(identity.installId()));
    EXPECT_ANY_THROW(kv::test::await(identity.installId()));  // tried again, not a cached failure
}

TEST_F(DeviceIdentityTest, AnchorsInOrderFallBackToTheMachineIdAndAreCollectedOnce)
{
    Preferences prefs(prefsPath());
    auto counts = std::make_shared<ProbeCounts>();
    const DeviceInfo info{QStringLiteral("DESK-7"), QStringLiteral("{A1B2C3D4-0000-1111-2222-333344445555}")};
    DeviceIdentity identity(prefs, fakeProbe(counts, QStringLiteral("00000000-0000-0000-0000-000000000000"),
                                             QStringLiteral("B=To be filled by O.E.M.\nS= pf2abcd7 \nD=WD-123\n"),
                                             info));
    auto first = identity.anchors();
    auto second = identity.anchors();
    const DeviceAnchors a = kv::test::await(std::move(first));
    const DeviceAnchors b = kv::test::await(std::move(second));
    const DeviceAnchors c = kv::test::await(identity.anchors());
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, c);
    EXPECT_EQ(counts->uuid, 1);
    EXPECT_EQ(counts->serials, 1);

    EXPECT_EQ(a.keys(), (QStringList{"platform", "os", "osVersion", "locale", "model", "machineId", "hwId", "boardId",
                                     "diskId", "timezone"}));
    EXPECT_EQ(a.value("platform"), QStringLiteral("windows"));
    EXPECT_EQ(a.value("model"), QStringLiteral("DESK-7"));
    EXPECT_EQ(a.value("hwId"), info.machineId);  // the all-zero UUID does not count
    EXPECT_EQ(a.value("boardId"), DeviceIdentity::hashAnchor("board", "|PF2ABCD7"));
    EXPECT_EQ(a.value("diskId"), QStringLiteral("ccbfa9cb4e19d52666344b128c1fac932ef02bbbf415a4b20ab08094d8a55483"));
    EXPECT_FALSE(a.contains("screen"));  // no window in this test

    const auto json = a.toJson();
    EXPECT_EQ(json.begin().key(), "platform");
    EXPECT_EQ(json.size(), 10u);
}

TEST_F(DeviceIdentityTest, FailedDeviceReadGivesTheHostNameAndNoMachineId)
{
    Preferences prefs(prefsPath());
    DeviceIdentity identity(prefs, fakeProbe(std::make_shared<ProbeCounts>(),
                                             QStringLiteral("4c4c4544-0042-3510-8057-b4c04f4a4d32"), {}, std::nullopt));
    const DeviceAnchors a = kv::test::await(identity.anchors());
    EXPECT_FALSE(a.contains("machineId"));
    EXPECT_FALSE(a.value("model").value_or(QString()).isEmpty());
    EXPECT_EQ(a.value("hwId"), QStringLiteral("smbios:4C4C4544-0042-3510-8057-B4C04F4A4D32"));
    EXPECT_FALSE(a.contains("boardId"));
    EXPECT_FALSE(a.contains("diskId"));
}

TEST_F(DeviceIdentityTest, ScreenComesFromTheFirstShownWindow)
{
    QWidget window;
    window.resize(400, 300);
    window.show();
    Preferences prefs(prefsPath());
    DeviceIdentity identity(prefs, fakeProbe(std::make_shared<ProbeCounts>(), {}, {}, std::nullopt));
    const DeviceAnchors a = kv::test::await(identity.anchors());
    EXPECT_EQ(a.value("screen"), QStringLiteral("400x300@1.0"));
    EXPECT_EQ(a.keys().last(), QStringLiteral("timezone"));
}

TEST_F(DeviceIdentityTest, LinuxFilesGiveRealAnchors)
{
    QTemporaryDir root;
    auto put = [&](const QString& rel, const QByteArray& text) {
        const QString path = root.filePath(rel);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    put("etc/machine-id", "3d1219c7c4c5404aaa1f6d2a48adfda4\n");
    put("sys/class/dmi/id/product_uuid", "4c4c4544-0042-3510-8057-b4c04f4a4d32\n");
    put("sys/class/dmi/id/board_serial", "Default string\n");
    put("sys/class/dmi/id/product_serial", "  pf2abcd7\n");
    put("sys/block/loop0/device/serial", "LOOPSERIAL1\n");
    put("sys/block/vda/device/serial", "S3Z9NB0K\n");

    Preferences prefs(prefsPath());
    DeviceIdentity identity(prefs, DeviceProbe::linuxFiles(root.path()));
    const DeviceAnchors a = kv::test::await(identity.anchors());
    EXPECT_EQ(a.value("machineId"), QStringLiteral("3d1219c7c4c5404aaa1f6d2a48adfda4"));
    EXPECT_EQ(a.value("hwId"), QStringLiteral("smbios:4C4C4544-0042-3510-8057-B4C04F4A4D32"));
    EXPECT_EQ(a.value("boardId"), DeviceIdentity::hashAnchor("board", "|PF2ABCD7"));
    EXPECT_EQ(a.value("diskId"), DeviceIdentity::hashAnchor("disk", "S3Z9NB0K"));
}

TEST_F(DeviceIdentityTest, SystemAnchorsAreStableAcrossRestarts)
{
    Preferences prefs(prefsPath());
    DeviceAnchors first;
    {
        DeviceIdentity identity(prefs);
        first = kv::test::await(identity.anchors());
    }
    DeviceIdentity again(prefs);
    EXPECT_EQ(kv::test::await(again.anchors()), first);
    EXPECT_TRUE(first.contains("model"));
#ifndef Q_OS_WIN
    QFile machineId(QStringLiteral("/etc/machine-id"));
    if (machineId.open(QIODevice::ReadOnly)) {
        EXPECT_EQ(first.value("machineId"), QString::fromUtf8(machineId.readAll()).trimmed());
    }
#endif
}

// ---- the child process -------------------------------------------------------------------

TEST(RunProcess, StopsAtTheLimitAndKeepsWhatWasPrinted)
{
    QElapsedTimer clock;
    clock.start();
    const QString out = kv::test::await(DeviceIdentity::runProcess(
        QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("echo partial; exec sleep 60")}, 500ms));
    EXPECT_EQ(out, QStringLiteral("partial\n"));
    EXPECT_LT(clock.elapsed(), 20'000);
}

TEST(RunProcess, ArgumentsReachTheProgramUninterpreted)
{
    const QString out = kv::test::await(
        DeviceIdentity::runProcess(QStringLiteral("/bin/echo"), {QStringLiteral("$(id); `id`")}, 5s));
    EXPECT_EQ(out, QStringLiteral("$(id); `id`\n"));
}

TEST(RunProcess, AMissingProgramGivesNothing)
{
    EXPECT_EQ(kv::test::await(DeviceIdentity::runProcess(QStringLiteral("/nonexistent/powershell.exe"), {}, 5s)),
              QString());
#ifndef Q_OS_WIN
    EXPECT_TRUE(DeviceIdentity::powerShellPath().isEmpty());
#endif
}

}  // namespace
