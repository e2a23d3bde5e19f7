#pragma once

#include "core/async/Scheduler.h"
#include "core/async/Scope.h"

namespace kv::core {

// Scheduler on Qt timers of the calling thread's event loop.
class QtScheduler final : public Scheduler {
public:
    [[nodiscard]] std::unique_ptr<Pending> after(std::chrono::milliseconds delay, std::function<void()> fn) override;
};

// The process's scheduler on the UI thread's timers; tests put a fake clock here.
extern const Provider<Scheduler> schedulerProvider;

}  // namespace kv::core
