#pragma once

#include <QtGlobal>

#include <chrono>
#include <functional>
#include <memory>

namespace kv::core {

// Runs a function once after a delay. Time-driven logic takes one, so a test can drive it
// with a fake clock instead of waiting.
class Scheduler {
public:
    // A pending call; destroying it cancels the call.
    class Pending {
    public:
        virtual ~Pending() = default;
    };

    virtual ~Scheduler() = default;
    // The function never runs from inside the caller, and destroying the handle from within
    // the function is allowed.
    [[nodiscard]] virtual std::unique_ptr<Pending> after(std::chrono::milliseconds delay, std::function<void()> fn) = 0;
    // The wall clock in whole milliseconds since the epoch; a test's scheduler sets its own.
    [[nodiscard]] virtual qint64 nowMs() const
    {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }
};

}  // namespace kv::core
