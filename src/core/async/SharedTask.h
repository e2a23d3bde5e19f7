#pragma once

#include <qcoro/qcorotask.h>

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kv::core {

// One running task whose result many callers can await, each getting the same value or the
// same error. A QCoro::Task can be awaited only once; this is the single-flight handle.
template <class T>
class SharedTask final {
    struct State {
        bool done = false;
        std::optional<T> value;
        std::exception_ptr error;
        std::vector<std::coroutine_handle<>> waiters;
    };

    struct Waiter {
        std::shared_ptr<State> state;
        [[nodiscard]] bool await_ready() const noexcept { return state->done; }
        void await_suspend(std::coroutine_handle<> h) { state->waiters.push_back(h); }
        void await_resume() const noexcept {}
    };

    static QCoro::Task<> drive(QCoro::Task<T> task, std::shared_ptr<State> state)
    {
        try {
            state->value.emplace(co_await std::move(task));
        } catch (...) {
            state->error = std::current_exception();
        }
        state->done = true;
        auto waiters = std::move(state->waiters);
        for (auto h : waiters)
            h.resume();
    }

public:
    SharedTask() = default;
    explicit SharedTask(QCoro::Task<T> task) : m_state(std::make_shared<State>())
    {
        // The driving coroutine frees itself when it ends; the state outlives this handle.
        (void)drive(std::move(task), m_state);
    }

    [[nodiscard]] bool isValid() const { return m_state != nullptr; }
    [[nodiscard]] bool isDone() const { return m_state && m_state->done; }
    [[nodiscard]] bool failed() const { return isDone() && m_state->error != nullptr; }

    // Waits for the shared result; rethrows the shared error.
    [[nodiscard]] QCoro::Task<T> get() const
    {
        auto state = m_state;
        if (!state->done) {
            Waiter waiter{state};
            co_await waiter;
        }
        if (state->error)
            std::rethrow_exception(state->error);
        // A const reference: QCoro's co_return moves out of a non-const lvalue.
        const T& value = *state->value;
        co_return value;
    }

    void reset() { m_state.reset(); }

private:
    std::shared_ptr<State> m_state;
};

}  // namespace kv::core
