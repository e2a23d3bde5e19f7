// Run by the crash tests: reports to the stand-in at argv[1], then dies the way argv[2] says.
#include "app/ErrorHooks.h"
#include "core/crash/CrashReporter.h"

#include <QCoreApplication>
#include <QTimer>
#include <QUrl>

#include <stdexcept>

namespace {
// An exception that leaves a noexcept function ends the process through std::terminate.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wterminate"
[[noreturn]] void throwThroughNoexcept() noexcept { throw std::runtime_error("child escaped exception"); }
#pragma GCC diagnostic pop
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    kv::core::CrashReporter reporter(QUrl(QString::fromUtf8(argv[1])), QStringLiteral("1.0.10"));
    kv::core::CrashReporter::setInstance(&reporter);
    kv::app::installErrorHooks();
    const QByteArray mode(argv[2]);
    if (mode == "fatal")
        qFatal("child fatal failure");
    if (mode == "terminate")
        throwThroughNoexcept();
    if (mode == "critical") {
        // Not fatal for the process: the report goes out from the event loop; the test ends us.
        qCritical("child critical message");
        QTimer::singleShot(20000, &app, &QCoreApplication::quit);
        return app.exec();
    }
    return 3;
}
