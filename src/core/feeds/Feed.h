#pragma once

#include "core/feeds/RealtimeFeed.h"
#include "core/async/Spawn.h"

#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kv::core {

// A value kept in step with the server by a RealtimeFeed. Readers take value(), which is the
// given fallback until the first fetch succeeds, and listen to events().fetchSucceeded or
// changed() (only when the value really changed).
template <class T>
class Feed final {
public:
    using Fetch = std::function<QCoro::Task<T>()>;

    Feed(backend::RealtimeClient& realtime, RealtimeFeedOptions options, Fetch fetch, T fallback = T())
        : m_value(std::move(fallback)), m_fetch(std::move(fetch))
    {
        m_events = std::make_unique<RealtimeFeed>(realtime, std::move(options), [this] {
            spawn(run(QPointer<RealtimeFeed>(m_events.get()), m_fetch, this));
        });
    }
    Feed(const Feed&) = delete;
    Feed& operator=(const Feed&) = delete;

    // Subscribes, then fetches; done by the provider that makes the feed.
    void start() { m_events->start(); }

    [[nodiscard]] const T& value() const { return m_value; }
    [[nodiscard]] bool hasValue() const { return m_hasValue; }
    [[nodiscard]] RealtimeFeed& events() { return *m_events; }
    // Called after the value changed (not on an equal re-fetch); the connection ends with ctx.
    void onChanged(QObject* ctx, std::function<void(const T&)> callback)
    {
        m_listeners.push_back({QPointer<QObject>(ctx), std::move(callback)});
    }

private:
    // Parameters live in the frame, so nothing here dangles when the feed goes away mid-fetch.
    static QCoro::Task<> run(QPointer<RealtimeFeed> events, Fetch fetch, Feed* self)
    {
        std::optional<T> got;
        std::optional<QString> error;
        try {
            got.emplace(co_await fetch());
        } catch (...) {
            error = currentExceptionText();
        }
        if (!events)
            co_return;  // the feed is gone; its value with it
        if (got)
            self->apply(std::move(*got));
        if (events)
            events->fetchFinished(error);
    }

    void apply(T value)
    {
        const bool first = !m_hasValue;
        m_hasValue = true;
        if (!first && value == m_value)
            return;
        m_value = std::move(value);
        std::erase_if(m_listeners, [](const auto& l) { return l.first.isNull(); });
        auto listeners = m_listeners;
        for (const auto& [ctx, callback] : listeners) {
            if (ctx)
                callback(m_value);
        }
    }

    T m_value;
    bool m_hasValue = false;
    Fetch m_fetch;
    std::unique_ptr<RealtimeFeed> m_events;
    std::vector<std::pair<QPointer<QObject>, std::function<void(const T&)>>> m_listeners;
};

}  // namespace kv::core
