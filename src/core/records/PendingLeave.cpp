#include "core/records/PendingLeave.h"

#include "core/async/Scheduler.h"

#include <coroutine>

namespace kv::core {

const Provider<PendingLeave> pendingLeaveProvider{"pendingLeave",
                                                  [](Scope&) { return std::make_unique<PendingLeave>(); }};

QCoro::Task<> PendingLeave::drive(QCoro::Task<> call, std::shared_ptr<State> state, PendingLeave* owner,
                                  std::shared_ptr<bool> alive)
{
    try {
        co_await std::move(call);
    } catch (...) {
        // A failed leave is as finished as a good one.
    }
    state->done = true;
    if (*alive && owner->m_current == state)
        owner->m_current.reset();
    auto waiting = std::move(state->onDone);
    for (auto& resume : waiting)
        resume();
}

void PendingLeave::set(QCoro::Task<> leaveCall)
{
    auto state = std::make_shared<State>();
    m_current = state;
    // The driving coroutine frees itself when the call ends.
    (void)drive(std::move(leaveCall), state, this, m_alive);
}

namespace {

// Resumes its waiter once: from the leave's end or from the time limit.
struct Race {
    bool fired = false;
    std::coroutine_handle<> waiter;
    std::unique_ptr<Scheduler::Pending> timer;

    static void fire(const std::shared_ptr<Race>& race)
    {
        if (race->fired)
            return;
        race->fired = true;
        auto timer = std::move(race->timer);  // cancels the limit when the leave came first
        race->waiter.resume();
    }
};

}  // namespace

QCoro::Task<> PendingLeave::wait(Scheduler& scheduler, std::chrono::milliseconds limit)
{
    const std::shared_ptr<State> state = m_current;
    if (!state || state->done)
        co_return;
    struct Awaiter {
        std::shared_ptr<State> state;
        Scheduler* scheduler;
        std::chrono::milliseconds limit;
        std::shared_ptr<Race> race = std::make_shared<Race>();

        [[nodiscard]] bool await_ready() const noexcept { return state->done; }
        void await_suspend(std::coroutine_handle<> h)
        {
            race->waiter = h;
            std::shared_ptr<Race> r = race;
            state->onDone.push_back([r] { Race::fire(r); });
            race->timer = scheduler->after(limit, [r] { Race::fire(r); });
        }
        void await_resume() const noexcept {}
    };
    Awaiter awaiter{state, &scheduler, limit};
    co_await awaiter;
}

}  // namespace kv::core
