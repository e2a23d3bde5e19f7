/*
 * Parks a coroutine until the scheduler calls back; even a zero delay suspends.
 */
#include "core/async/Delay.h"

#include <coroutine>
#include <memory>

namespace kv::core {

QCoro::Task<> delayFor(Scheduler& scheduler, std::chrono::milliseconds delay)
{
    struct Awaiter {
        Scheduler* scheduler;
        std::chrono::milliseconds delay;
        std::unique_ptr<Scheduler::Pending>* pending;
        [[nodiscard]] bool await_ready() const noexcept { return false; }
        // after() never runs the function from inside this call, so the handle is stored before
        // resume() can end the frame that holds it.
        void await_suspend(std::coroutine_handle<> h) { *pending = scheduler->after(delay, [h] { h.resume(); }); }
        void await_resume() noexcept {}
    };
    // In the frame: destroying the waiting coroutine cancels the call.
    std::unique_ptr<Scheduler::Pending> pending;
    Awaiter awaiter{&scheduler, delay, &pending};
    co_await awaiter;
}

}  // namespace kv::core
