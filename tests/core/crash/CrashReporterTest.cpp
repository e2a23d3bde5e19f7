#include "support/StandInFixture.h"
#include "support/TestWait.h"
#include "core/crash/CrashReporter.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using kv::core::CrashReporter;
using kv::core::DeviceLabel;

class CrashReporterTest : public kv::test::StandInFixture {
protected:
    std::unique_ptr<CrashReporter> reporter(kv::core::DeviceLabelReader reader, std::chrono::milliseconds limit = 6000ms)
    {
        return std::make_unique<CrashReporter>(baseUrl(), QStringLiteral("1.0.10"), std::move(reader), limit);
    }
    static kv::core::DeviceLabelReader fixedLabel()
    {
        return [] { return std::optional<DeviceLabel>(DeviceLabel{QStringLiteral("Windows 23H2"), QStringLiteral("DESK-1")}); };
    }
    // Needs at least one recorded report, so tests assert the count first. The cast is there
    // because standIn() is not const.
    QByteArray lastBody() const { return const_cast<CrashReporterTest*>(this)->standIn().crashReports().last().body; }
};

TEST_F(CrashReporterTest, SendsTheExactJsonInKeyOrderWithoutAuthorization)
{
    auto r = reporter(fixedLabel());
    kv::test::await(r->report(QStringLiteral("StateError: bad"), QStringLiteral("#0 main"), true));
    ASSERT_EQ(standIn().crashReports().size(), 1);
    // Compares bytes instead of parsed JSON, because QJsonObject sorts its keys and would hide a
    // wrong order.
    EXPECT_EQ(lastBody(), QByteArray(R"({"error":"StateError: bad","stack":"#0 main","platform":"windows",)"
                                     R"("osVersion":"Windows 23H2","device":"DESK-1","appVersion":"1.0.10",)"
                                     R"("fatal":true})"));
    EXPECT_EQ(standIn().crashReports().last().contentType, "application/json");
    EXPECT_FALSE(standIn().crashReports().last().hadAuthorization);
}

struct FatalCase {
    const char* error;
    bool fatalIn;
    bool fatalOut;
};

void PrintTo(const FatalCase& c, std::ostream* os) { *os << c.error << " fatal=" << c.fatalIn; }

class CrashFatalRule : public CrashReporterTest, public ::testing::WithParamInterface<FatalCase> {};

// The rule works in one direction only: a network error turns true into false, as in the first two
// rows, while other errors keep the value they came with, so false is never raised to true.
TEST_P(CrashFatalRule, NetworkMarkersMakeAReportNonFatal)
{
    auto r = reporter(fixedLabel());
    kv::test::await(r->report(QString::fromUtf8(GetParam().error), std::nullopt, GetParam().fatalIn));
    ASSERT_EQ(standIn().crashReports().size(), 1);
    const auto o = QJsonDocument::fromJson(lastBody()).object();
    EXPECT_EQ(o.value("fatal").toBool(), GetParam().fatalOut);
    // A missing key would be undefined, for which isNull() is false, so this demands the key with
    // an explicit null.
    EXPECT_TRUE(o.value("stack").isNull());
}

INSTANTIATE_TEST_SUITE_P(Rule, CrashFatalRule,
                         ::testing::Values(FatalCase{"SocketException: Connection reset by peer", true, false},
                                           FatalCase{"Failed Host Lookup: api.example", true, false},
                                           FatalCase{"RangeError: index 3", true, true},
                                           FatalCase{"RangeError: index 3", false, false},
                                           FatalCase{"TimeoutException", false, false}));

// The first report reads and gets nothing, the second reads again and succeeds, and the third uses
// the kept label, so reads ends at 2. A failed read must neither be remembered nor hold the report
// back.
TEST_F(CrashReporterTest, FailedDeviceReadSendsNullsAndIsTriedAgain)
{
    int reads = 0;
    auto r = reporter([&reads]() -> std::optional<DeviceLabel> {
        if (++reads == 1)
            return std::nullopt;
        return DeviceLabel{QStringLiteral("Windows 22H2"), QStringLiteral("PC")};
    });
    kv::test::await(r->report(QStringLiteral("first"), std::nullopt, false));
    kv::test::await(r->report(QStringLiteral("second"), std::nullopt, false));
    kv::test::await(r->report(QStringLiteral("third"), std::nullopt, false));
    ASSERT_EQ(standIn().crashReports().size(), 3);
    const auto first = QJsonDocument::fromJson(standIn().crashReports()[0].body).object();
    const auto second = QJsonDocument::fromJson(standIn().crashReports()[1].body).object();
    EXPECT_TRUE(first.value("device").isNull());
    EXPECT_TRUE(first.value("osVersion").isNull());
    EXPECT_EQ(second.value("device").toString(), "PC");
    EXPECT_EQ(second.value("osVersion").toString(), "Windows 22H2");
    EXPECT_EQ(reads, 2) << "a successful read is cached";
}

TEST_F(CrashReporterTest, SilentHostEndsTheReportAtTheLimit)
{
    standIn().setSilent(true);
    auto r = reporter(fixedLabel(), 400ms);
    QElapsedTimer t;
    t.start();
    kv::test::await(r->report(QStringLiteral("lost"), std::nullopt, true));
    // 50 ms below the limit of 400 ms, which leaves room for a timer that fires a little early.
    EXPECT_GE(t.elapsed(), 350);
    // Its own limit ended it, not the default one (however busy the machine).
    EXPECT_LT(t.elapsed(), std::chrono::milliseconds(CrashReporter::kDefaultLimit).count());
    EXPECT_TRUE(standIn().crashReports().isEmpty());
    EXPECT_EQ(CrashReporter::kDefaultLimit, 6000ms);
}

TEST_F(CrashReporterTest, ClosedPortIsSwallowed)
{
    // A port that was just free on loopback: refused at once.
    quint16 closed = 0;
    {
        // Port 0 lets the system choose a free port. The probe is destroyed at the end of this
        // block, so nothing listens there when the report is sent.
        kv::standin::StandIn probe;
        ASSERT_TRUE(probe.listen(0));
        closed = probe.port();
    }
    CrashReporter r(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(closed)), QStringLiteral("1.0.10"), fixedLabel());
    EXPECT_NO_THROW(kv::test::await(r.report(QStringLiteral("nobody there"), std::nullopt, true)));
}

TEST_F(CrashReporterTest, ZoneErrorsGoThroughTheProcessReporterAsNonFatal)
{
    auto r = reporter(fixedLabel());
    CrashReporter::setInstance(r.get());
    kv::test::await(kv::core::reportZoneError(QStringLiteral("escaped")));
    // Cleared before the assertions: a failing ASSERT leaves the test at once, and the
    // process-wide pointer would then outlive r.
    CrashReporter::setInstance(nullptr);
    ASSERT_EQ(standIn().crashReports().size(), 1);
    const auto o = QJsonDocument::fromJson(lastBody()).object();
    EXPECT_EQ(o.value("error").toString(), "escaped");
    EXPECT_FALSE(o.value("fatal").toBool());
    EXPECT_TRUE(o.value("stack").isNull());
}

}  // namespace
