#include "core/async/Spawn.h"

#include <QLoggingCategory>
#include <QString>

#include <atomic>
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
Q_LOGGING_CATEGORY(lcZone, "kv.zone")

std::atomic<ZoneErrorSink> g_sink{nullptr};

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
    if (const ZoneErrorSink sink = g_sink.load())
        co_await sink(escaped);
    else
        qCWarning(lcZone).noquote() << "[zone] escaped error:" << escaped;
}
}  // namespace

void setZoneErrorSink(ZoneErrorSink sink) { g_sink.store(sink); }

void spawn(QCoro::Task<> task)
{
    // The returned task is dropped; the coroutine frees itself when it ends.
    (void)guarded(std::move(task));
}

}  // namespace kv::core
