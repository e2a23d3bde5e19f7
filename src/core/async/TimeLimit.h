#pragma once

#include "core/async/Scheduler.h"

#include <qcoro/qcorotask.h>

#include <chrono>

namespace kv::core {

// Waits for the task at most limit on the scheduler's clock: true when it ended in time
// (its error is rethrown), false when the limit came first. A task that never ends is left
// behind, so only hand in tasks whose objects outlive them or that check them.
QCoro::Task<bool> finishedWithin(QCoro::Task<> task, Scheduler& scheduler, std::chrono::milliseconds limit);

}  // namespace kv::core
