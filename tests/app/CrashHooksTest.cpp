#include "support/StandInFixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class CrashHooksTest : public kv::test::StandInFixture, public ::testing::WithParamInterface<const char*> {};

// A child that dies through qFatal or std::terminate still gets its one fatal report out.
TEST_P(CrashHooksTest, DyingChildSendsOneFatalReport)
{
    QProcess child;
    child.setProgram(QStringLiteral(KV_TEST_BIN_DIR "/kv_crash_child"));
    child.setArguments({baseUrl().toString(), QString::fromLatin1(GetParam())});
    // The child aborts on purpose; its sanitizer must not turn that into a report of its own.
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0:handle_abort=0"));
    child.setProcessEnvironment(env);
    child.start();
    ASSERT_TRUE(child.waitForStarted(5000));
    // The stand-in answers on this thread's event loop while the child runs.
    QEventLoop loop;
    QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_EQ(child.state(), QProcess::NotRunning);
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    ASSERT_EQ(standIn().crashReports().size(), 1) << child.readAllStandardError().toStdString();
    const auto o = QJsonDocument::fromJson(standIn().crashReports().first().body).object();
    EXPECT_TRUE(o.value("fatal").toBool());
    EXPECT_EQ(o.value("platform").toString(), "windows");
    const QString error = o.value("error").toString();
    if (QByteArray(GetParam()) == "fatal")
        EXPECT_EQ(error, "child fatal failure");
    else
        EXPECT_EQ(error, "child escaped exception");
}

INSTANTIATE_TEST_SUITE_P(Paths, CrashHooksTest, ::testing::Values("fatal", "terminate"));

}  // namespace
