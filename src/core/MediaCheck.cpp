/*
 * Runs the GStreamer check in a child process and turns the outcome into one string, empty when
 * the library is usable. run() falls back to runHere() when the program is absent, does not start
 * or gives no answer in time. Once the program has ended, its exit status, exit code and standard
 * output decide the text.
 */
#include "core/MediaCheck.h"

#include "core/MediaLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFuture>
#include <QLoggingCategory>
#include <QProcess>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcoroprocess.h>

#include <exception>
#include <memory>

namespace kv::core {

namespace {
Q_LOGGING_CATEGORY(lcMediaCheck, "kv.media")

// A first start builds GStreamer's plugin registry, which can take seconds on a slow disk.
constexpr std::chrono::milliseconds kStartLimit{10'000};
// Counted from the moment the program has started, so both waits together can last 130 seconds
// before it is killed.
constexpr std::chrono::milliseconds kCheckLimit{120'000};
}  // namespace

QString MediaCheck::programBesideClient()
{
#ifdef _WIN32
    const QString name = QStringLiteral("kavelund-media-check.exe");
#else
    const QString name = QStringLiteral("kavelund-media-check");
#endif
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

QCoro::Task<QString> MediaCheck::runHere()
{
    // The exception is turned into text inside the worker, so awaiting the future yields a plain
    // string.
    QFuture<QString> check = QtConcurrent::run([]() -> QString {
        try {
            MediaLibrary::ensureInitialized();
            return {};
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
    });
    co_return co_await check;
}

QCoro::Task<QString> MediaCheck::run(QString program, QStringList arguments)
{
    if (program.isEmpty() || !QFileInfo(program).isExecutable())
        co_return co_await runHere();
    auto process = std::make_unique<QProcess>();
    process->setProgram(program);
    process->setArguments(arguments);
    // A program that reads its input gets end of file at once instead of waiting on ours.
    process->setStandardInputFile(QProcess::nullDevice());
    // The framed diagnostic is written for the console: it reaches ours unchanged.
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start();
    if (!co_await qCoro(*process).waitForStarted(kStartLimit)) {
        qCWarning(lcMediaCheck).noquote() << "[media] the check program did not start (" << process->errorString()
                                          << "); checking here";
        co_return co_await runHere();
    }
    if (!co_await qCoro(*process).waitForFinished(kCheckLimit)) {
        qCWarning(lcMediaCheck).noquote() << "[media] the check program gave no answer in time; checking here";
        // The short wait lets the killed program end while the coroutine is suspended; destroying
        // a QProcess that still runs would block this thread.
        process->kill();
        (void)co_await qCoro(*process).waitForFinished(std::chrono::milliseconds(2000));
        co_return co_await runHere();
    }
    // The exit code means something only after a normal exit, so both are tested.
    if (process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0)
        co_return QString();
    // Only the error channel is forwarded; standard output is still captured here, and its text is
    // preferred to the generic messages below.
    const QString said = QString::fromUtf8(process->readAllStandardOutput()).trimmed();
    if (!said.isEmpty())
        co_return said;
    if (process->exitStatus() == QProcess::CrashExit)
        co_return QStringLiteral("GStreamer: the media check crashed");
    co_return QStringLiteral("GStreamer: the media check ended with code %1").arg(process->exitCode());
}

}  // namespace kv::core
