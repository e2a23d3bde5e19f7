/*
 * Races a task against a timer from the scheduler and reports which came first. The task's driver
 * and the timer callback share one heap-allocated state, and both end in the same settle step,
 * where the first to arrive wins and resumes the waiting caller. The losing side finds the race
 * settled and changes nothing.
 */
#include "core/async/TimeLimit.h"

#include <coroutine>
#include <exception>
#include <memory>

namespace kv::core {

namespace {

struct Race {
    bool settled = false;
    bool inTime = false;
    std::exception_ptr error;
    std::coroutine_handle<> waiter;
    std::unique_ptr<Scheduler::Pending> timer;

    static void settle(const std::shared_ptr<Race>& race, bool inTime)
    {
        if (race->settled)
            return;
        race->settled = true;
        race->inTime = inTime;
        auto timer = std::move(race->timer);  // cancels the limit when the task came first
        if (race->waiter)
            race->waiter.resume();
    }
};

QCoro::Task<> drive(QCoro::Task<> task, std::shared_ptr<Race> race)
{
    try {
        co_await std::move(task);
    } catch (...) {
        // An error that comes after the limit is dropped, since the caller already has its answer.
        // One in time must be stored before settling, because settling resumes the caller, which
        // reads it at once.
        if (!race->settled)
            race->error = std::current_exception();
    }
    Race::settle(race, true);
}

}  // namespace

QCoro::Task<bool> finishedWithin(QCoro::Task<> task, Scheduler& scheduler, std::chrono::milliseconds limit)
{
    auto race = std::make_shared<Race>();
    // The driving coroutine frees itself when the task ends.
    (void)drive(std::move(task), race);
    // QCoro tasks start eagerly, so one that never had to wait has settled the race by now and
    // needs no timer.
    if (!race->settled) {
        struct Awaiter {
            std::shared_ptr<Race> race;
            Scheduler* scheduler;
            std::chrono::milliseconds limit;
            [[nodiscard]] bool await_ready() const noexcept { return race->settled; }
            void await_suspend(std::coroutine_handle<> h)
            {
                race->waiter = h;
                std::shared_ptr<Race> r = race;
                race->timer = scheduler->after(limit, [r] { Race::settle(r, false); });
            }
            void await_resume() const noexcept {}
        };
        Awaiter awaiter{race, &scheduler, limit};
        co_await awaiter;
    }
    if (race->inTime && race->error)
        std::rethrow_exception(race->error);
    co_return race->inTime;
}

}  // namespace kv::core
