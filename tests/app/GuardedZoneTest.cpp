#include "core/crash/CrashReporter.h"
#include "core/async/Spawn.h"
#include "support/StandInFixture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTimer>

#include <qcoro/qcorotimer.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using kv::core::CrashReporter;

class GuardedZoneTest : public kv::test::StandInFixture {
protected:
    void SetUp() override
    {
        StandInFixture::SetUp();
        reporter = std::make_unique<CrashReporter>(baseUrl(), QStringLiteral("1.0.10"),
                                                   [] { return std::optional<kv::core::DeviceLabel>(); });
        CrashReporter::setInstance(reporter.get());
    }
    void TearDown() override
    {
        CrashReporter::setInstance(nullptr);
        reporter.reset();
        StandInFixture::TearDown();
    }
    // Waits until the reporter is done with the report, not only until the stand-in has it.
    QJsonObject waitForReport()
    {
        // The spy must exist before the event loop runs, or a report finished earlier would be
        // missed. After a timeout the object is empty and the caller's comparisons fail on it.
        QSignalSpy spy(reporter.get(), &CrashReporter::reportFinished);
        EXPECT_TRUE(spy.wait(5000));
        return standIn().crashReports().isEmpty()
                   ? QJsonObject()
                   : QJsonDocument::fromJson(standIn().crashReports().last().body).object();
    }
    std::unique_ptr<CrashReporter> reporter;
};

// Throws for QEvent::User and treats other events normally.
class Throwing final : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            throw std::runtime_error("handler blew up");
        return QObject::event(e);
    }
};

TEST_F(GuardedZoneTest, ExceptionFromAnEventHandlerIsReportedNonFatal)
{
    Throwing target;
    // The event is only queued here. It is delivered, and throws, once waitForReport() runs the
    // loop with its spy in place.
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    const auto report = waitForReport();
    EXPECT_EQ(report.value("error").toString(), "handler blew up");
    EXPECT_FALSE(report.value("fatal").toBool());
}

QCoro::Task<> failLater()
{
    // The pause lets spawn() return first, so the exception is thrown on a resume from the event
    // loop, with no caller left to catch it.
    co_await QCoro::sleepFor(std::chrono::milliseconds(10));
    throw std::runtime_error("task escaped");
}

TEST_F(GuardedZoneTest, ErrorEscapingASpawnedTaskIsReportedNonFatal)
{
    kv::core::spawn(failLater());
    const auto report = waitForReport();
    EXPECT_EQ(report.value("error").toString(), "task escaped");
    EXPECT_FALSE(report.value("fatal").toBool());
    EXPECT_TRUE(report.value("stack").isNull());
}

TEST_F(GuardedZoneTest, CriticalMessageIsPrintedThenReportedFatal)
{
    QProcess child;
    child.setProgram(QStringLiteral(KV_TEST_BIN_DIR "/kv_crash_child"));
    child.setArguments({baseUrl().toString(), QStringLiteral("critical")});
    child.start();
    ASSERT_TRUE(child.waitForStarted(5000));
    QSignalSpy received(&standIn(), &kv::standin::StandIn::crashReportReceived);
    EXPECT_TRUE(received.wait(5000));
    const auto report = standIn().crashReports().isEmpty()
                            ? QJsonObject()
                            : QJsonDocument::fromJson(standIn().crashReports().last().body).object();
    // The test does not rely on the child ending by itself after a critical message, although the
    // report is marked fatal. Once it has ended, its error output can be read in full.
    child.kill();
    child.waitForFinished(5000);
    EXPECT_EQ(report.value("error").toString(), "child critical message");
    EXPECT_TRUE(report.value("fatal").toBool());
    // The chained default handler printed it first.
    EXPECT_TRUE(child.readAllStandardError().contains("child critical message"));
}

}  // namespace
