#pragma once

#include "core/async/Scheduler.h"

#include <qcoro/qcorotask.h>

#include <chrono>

namespace kv::core {

// Resumes after delay on the scheduler's clock, so a test drives the wait with its fake clock.
// Destroying the waiting coroutine cancels the wait.
QCoro::Task<> delayFor(Scheduler& scheduler, std::chrono::milliseconds delay);

}  // namespace kv::core
