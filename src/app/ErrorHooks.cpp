#include "app/ErrorHooks.h"

#include "core/crash/CrashReporter.h"
#include "core/async/Spawn.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <chrono>
#include <cstdlib>
#include <exception>

namespace kv::app {

namespace {

using namespace std::chrono_literals;

// After qFatal and in std::terminate the process aborts: the report must leave before that.
constexpr auto kLastReportWait = 2000ms;

QtMessageHandler g_previous = nullptr;
thread_local bool t_reporting = false;

void reportSoon(const QString& text)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    // Network objects live on the UI thread; messages may come from any thread.
    QMetaObject::invokeMethod(app, [text] { core::spawn(core::reportCrash(text, std::nullopt, true)); },
                              Qt::QueuedConnection);
}

void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (g_previous)
        g_previous(type, context, message);
    if ((type != QtCriticalMsg && type != QtFatalMsg) || t_reporting)
        return;
    t_reporting = true;  // a message raised while reporting must not report again
    if (type == QtFatalMsg) {
        if (core::CrashReporter* r = core::CrashReporter::instance())
            r->reportAndWait(message, std::nullopt, true, kLastReportWait);
    } else {
        reportSoon(message);
    }
    t_reporting = false;
}

[[noreturn]] void terminateHandler()
{
    QString text = QStringLiteral("std::terminate");
    if (std::exception_ptr e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (...) {
            text = core::currentExceptionText();
        }
    }
    if (core::CrashReporter* r = core::CrashReporter::instance())
        r->reportAndWait(text, std::nullopt, true, kLastReportWait);
    std::abort();
}

}  // namespace

void installErrorHooks()
{
    g_previous = qInstallMessageHandler(messageHandler);
    std::set_terminate(terminateHandler);
}

}  // namespace kv::app
