#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QNetworkReply>
#include <QTimer>

#include <chrono>
#include <coroutine>
#include <memory>

namespace kv::core {

// Awaits a network reply with a time limit, and also wakes when the reply is deleted under it
// (its manager went away), which QCoro's own wait never does.
class ReplyWait final {
public:
    enum class Outcome { finished, timedOut, gone };

    ReplyWait(QNetworkReply* reply, std::chrono::milliseconds limit) : m_reply(reply), m_limit(limit) {}

    [[nodiscard]] bool await_ready() const noexcept { return !m_reply || m_reply->isFinished(); }

    void await_suspend(std::coroutine_handle<> handle)
    {
        auto state = m_state;
        state->handle = handle;
        auto end = [state](Outcome outcome) {
            if (state->ended)
                return;
            state->ended = true;
            state->outcome = outcome;
            for (const auto& c : state->connections)
                QObject::disconnect(c);
            state->timer.reset();
            // Resumed from the event loop, never from inside the reply's own signal or destructor.
            QTimer::singleShot(0, QCoreApplication::instance(), [state] { state->handle.resume(); });
        };
        state->connections.push_back(
            QObject::connect(m_reply, &QNetworkReply::finished, [end] { end(Outcome::finished); }));
        state->connections.push_back(
            QObject::connect(m_reply, &QObject::destroyed, [end] { end(Outcome::gone); }));
        state->timer = std::make_unique<QTimer>();
        state->timer->setSingleShot(true);
        state->connections.push_back(
            QObject::connect(state->timer.get(), &QTimer::timeout, [end] { end(Outcome::timedOut); }));
        state->timer->start(m_limit);
    }

    [[nodiscard]] Outcome await_resume() const noexcept
    {
        if (!m_state->ended)
            return m_reply ? Outcome::finished : Outcome::gone;
        return m_state->outcome;
    }

private:
    struct State {
        std::coroutine_handle<> handle;
        bool ended = false;
        Outcome outcome = Outcome::timedOut;
        std::vector<QMetaObject::Connection> connections;
        std::unique_ptr<QTimer> timer;
    };

    QNetworkReply* m_reply;
    std::chrono::milliseconds m_limit;
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

}  // namespace kv::core
