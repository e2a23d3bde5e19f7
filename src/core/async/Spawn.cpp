#include "core/async/Spawn.h"

#include "core/crash/CrashReporter.h"

#include <QString>

#include <exception>

namespace kv::core {

QString currentExceptionText()
{
    try {
        throw;
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (const QString& s) {
        return s;
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

namespace {
QCoro::Task<> guarded(QCoro::Task<> task)
{
    QString escaped;
    try {
        co_await std::move(task);
        co_return;
    } catch (...) {
        escaped = currentExceptionText();
    }
    // No co_await inside a handler: report after leaving it.
    co_await reportZoneError(escaped);
}
}  // namespace

void spawn(QCoro::Task<> task)
{
    // The returned task is dropped; the coroutine frees itself when it ends.
    (void)guarded(std::move(task));
}

}  // namespace kv::core
