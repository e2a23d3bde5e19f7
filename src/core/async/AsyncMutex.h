#pragma once

#include <coroutine>
#include <deque>
#include <memory>

namespace kv::core {

// Lets asynchronous operations run one after another: each awaits lock() and holds the
// returned guard until it is done; the next waiter resumes when the guard goes.
class AsyncMutex final {
    struct State {
        bool held = false;
        std::deque<std::coroutine_handle<>> waiters;
    };

public:
    class Guard {
    public:
        explicit Guard(std::shared_ptr<State> s) : m_state(std::move(s)) {}
        Guard(Guard&& other) noexcept = default;
        Guard& operator=(Guard&&) = delete;
        ~Guard()
        {
            if (!m_state)
                return;
            if (m_state->waiters.empty()) {
                m_state->held = false;
                return;
            }
            // Ownership passes straight to the next waiter.
            auto next = m_state->waiters.front();
            m_state->waiters.pop_front();
            next.resume();
        }

    private:
        std::shared_ptr<State> m_state;
    };

    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept
        {
            if (state->held)
                return false;
            state->held = true;
            return true;
        }
        void await_suspend(std::coroutine_handle<> h) { state->waiters.push_back(h); }
        Guard await_resume() { return Guard(state); }
    };

    [[nodiscard]] Awaiter lock() { return Awaiter{m_state}; }
    [[nodiscard]] bool isHeld() const { return m_state->held; }

private:
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

}  // namespace kv::core
