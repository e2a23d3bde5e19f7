#pragma once

#include "core/async/Scheduler.h"

namespace kv::core {

// Scheduler on Qt timers of the calling thread's event loop.
class QtScheduler final : public Scheduler {
public:
    [[nodiscard]] std::unique_ptr<Pending> after(std::chrono::milliseconds delay, std::function<void()> fn) override;
};

}  // namespace kv::core
