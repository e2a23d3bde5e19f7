#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

namespace kv::core {

// Starts a task inside the guarded zone: an error that escapes it becomes a non-fatal
// crash report instead of vanishing with the task.
void spawn(QCoro::Task<> task);

template <class T>
void spawn(QCoro::Task<T> task)
{
    spawn([](QCoro::Task<T> t) -> QCoro::Task<> { (void)co_await std::move(t); }(std::move(task)));
}

// Where an error that escaped a spawned task goes: the crash reports set it once they are
// ready (they sit above this layer). Without one, the error is only logged.
using ZoneErrorSink = QCoro::Task<> (*)(QString error);
void setZoneErrorSink(ZoneErrorSink sink);

// The text form of the exception being handled (call inside a catch block).
[[nodiscard]] QString currentExceptionText();

}  // namespace kv::core
