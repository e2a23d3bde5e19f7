/*
 * Lets a test decide when delayed calls run. after() queues a call and returns a handle; queue and
 * handle share one entry, and destroying the handle marks it dead. The firing methods take a live
 * entry out of the queue and run it on the caller's stack. The clock is separate: firing does not
 * move it, and advancing it fires nothing.
 */
#pragma once

#include "core/async/Scheduler.h"

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace kv::test {

// A scheduler driven by the test: nothing runs until fireNext().
class FakeScheduler final : public core::Scheduler {
public:
    struct Entry {
        std::chrono::milliseconds delay;
        std::function<void()> fn;
        bool live = true;
    };

    std::unique_ptr<Pending> after(std::chrono::milliseconds delay, std::function<void()> fn) override
    {
        auto entry = std::make_shared<Entry>(Entry{delay, std::move(fn)});
        m_entries.push_back(entry);
        // Stays recorded after the call has fired or been cancelled.
        m_armed.push_back(delay);
        return std::make_unique<Handle>(entry);
    }

    [[nodiscard]] qint64 nowMs() const override { return m_nowMs; }
    void setNowMs(qint64 ms) { m_nowMs = ms; }
    void advance(std::chrono::milliseconds by) { m_nowMs += by.count(); }

    // Every delay ever armed, in order.
    [[nodiscard]] const std::vector<std::chrono::milliseconds>& armed() const { return m_armed; }
    [[nodiscard]] int pending() const
    {
        int n = 0;
        for (const auto& e : m_entries)
            n += e->live ? 1 : 0;
        return n;
    }
    // Runs the oldest live call; false when there is none.
    bool fireNext()
    {
        // Oldest means first armed, not soonest due: with 500 ms armed before 100 ms, the 500 ms
        // call runs first.
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (!(*it)->live)
                continue;
            auto entry = *it;
            // The entry leaves the queue before its call runs, because that call may arm another
            // and the push could invalidate the iterator. The local pointer keeps the function
            // alive meanwhile.
            m_entries.erase(it);
            entry->live = false;
            entry->fn();
            return true;
        }
        return false;
    }

    // Runs the oldest live call armed with this delay; false when there is none.
    bool fireDelay(std::chrono::milliseconds delay)
    {
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (!(*it)->live || (*it)->delay != delay)
                continue;
            auto entry = *it;
            m_entries.erase(it);
            entry->live = false;
            entry->fn();
            return true;
        }
        return false;
    }
    [[nodiscard]] bool hasPending(std::chrono::milliseconds delay) const
    {
        for (const auto& e : m_entries)
            if (e->live && e->delay == delay)
                return true;
        return false;
    }

private:
    class Handle final : public Pending {
    public:
        explicit Handle(std::shared_ptr<Entry> e) : m_entry(std::move(e)) {}
        // Cancels a call still waiting. After firing it is harmless, as shared ownership keeps the
        // entry valid.
        ~Handle() override { m_entry->live = false; }

    private:
        std::shared_ptr<Entry> m_entry;
    };

    std::vector<std::shared_ptr<Entry>> m_entries;
    std::vector<std::chrono::milliseconds> m_armed;
    qint64 m_nowMs = 1'700'000'000'000;
};

}  // namespace kv::test
