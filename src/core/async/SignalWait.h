#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <coroutine>
#include <memory>
#include <optional>
#include <tuple>

namespace kv::core {

// The next emission of a signal, or none after the time limit (or when the sender goes). The
// waiter resumes from the event loop, never inside the emission, so it may destroy the sender.
template <class Sender, class... Args>
QCoro::Task<std::optional<std::tuple<std::decay_t<Args>...>>> waitForSignal(Sender* sender,
                                                                           void (Sender::*signal)(Args...),
                                                                           std::chrono::milliseconds limit)
{
    using Value = std::tuple<std::decay_t<Args>...>;
    struct State {
        std::optional<Value> value;
        bool done = false;
        std::coroutine_handle<> waiter;
        QMetaObject::Connection connection;
        QTimer timer;
    };
    auto state = std::make_shared<State>();
    // By pointer, not an optional by value: g++ 12 at -O3 warns of an uninitialised copy.
    auto finish = [weak = std::weak_ptr<State>(state)](const Value* value) {
        auto s = weak.lock();
        if (!s || s->done)
            return;
        s->done = true;
        if (value)
            s->value.emplace(*value);
        QObject::disconnect(s->connection);
        s->timer.stop();
        QTimer::singleShot(0, [s] {
            if (s->waiter)
                std::exchange(s->waiter, {}).resume();
        });
    };
    if (!sender)
        co_return std::nullopt;
    state->connection = QObject::connect(sender, signal, &state->timer,
                                         [finish](Args... args) {
                                             const Value value(args...);
                                             finish(&value);
                                         });
    state->timer.setSingleShot(true);
    QObject::connect(&state->timer, &QTimer::timeout, [finish] { finish(nullptr); });
    QObject::connect(sender, &QObject::destroyed, &state->timer, [finish] { finish(nullptr); });
    state->timer.start(limit);
    struct Awaiter {
        std::shared_ptr<State> s;
        bool await_ready() const noexcept { return s->done && !s->waiter; }
        void await_suspend(std::coroutine_handle<> h) { s->waiter = h; }
        void await_resume() const noexcept {}
    };
    Awaiter awaiter{state};
    co_await awaiter;
    co_return std::move(state->value);
}

}  // namespace kv::core
