#pragma once

#include "core/backend/RealtimeChannel.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

namespace kv::core {

namespace backend {
class RealtimeClient;
}

struct RealtimeFeedOptions {
    QString channel;  // e.g. "public:royal_frames"
    QList<backend::PostgresChangeFilter> filters;
    // Waits before the 1st, 2nd, ... retry of a failed fetch; the last one repeats.
    QList<std::chrono::milliseconds> retryBackoff{std::chrono::milliseconds(2'000), std::chrono::milliseconds(5'000),
                                                  std::chrono::milliseconds(15'000), std::chrono::milliseconds(60'000)};
};

// Keeps a value fetched from the API in step with a table: the channel is subscribed first,
// then the value fetched, and fetched again for every change the channel reports, one fetch
// at a time and in order. A failed fetch keeps the last good value, is logged and retried with
// a back-off; the feed never stops listening. After each join (the first, and every rejoin
// after a dropped socket) it fetches once more, since changes made before the join took
// effect were never reported.
//
// What a fetch is belongs to the owner: startFetch() starts one, and the owner reports its end
// with fetchFinished() exactly once.
class RealtimeFeed final : public QObject {
    Q_OBJECT
public:
    RealtimeFeed(backend::RealtimeClient& realtime, RealtimeFeedOptions options, std::function<void()> startFetch,
                 QObject* parent = nullptr);
    ~RealtimeFeed() override;

    // Subscribes, then fetches. Once.
    void start();
    // The end of the running fetch: none for success, else the error's text.
    void fetchFinished(const std::optional<QString>& error);

    // The two handlers every realtime feed shares. A change on one of the channel's tables
    // adds one tick (one more fetch, in order); the payload is not read.
    void onRealtimeTableChange();
    // The feed's end: no further fetch starts and the channel leaves the realtime client.
    // Run by the destructor; running it again does nothing.
    void onRealtimeStreamDispose();

    [[nodiscard]] const QString& channelName() const { return m_options.channel; }
    [[nodiscard]] bool isFetching() const { return m_fetching; }
    [[nodiscard]] int queued() const { return m_queued; }
    [[nodiscard]] int fetchesStarted() const { return m_started; }
    [[nodiscard]] bool retryPending() const { return m_retry.isActive(); }

Q_SIGNALS:
    void fetchSucceeded();
    void fetchFailed(const QString& error);

private:
    void enqueue();
    void runNext();

    QPointer<backend::RealtimeClient> m_realtime;
    QPointer<backend::RealtimeChannel> m_channel;
    RealtimeFeedOptions m_options;
    std::function<void()> m_startFetch;
    QTimer m_retry;
    bool m_begun = false;
    bool m_disposed = false;
    bool m_fetching = false;
    bool m_joinedBefore = false;
    int m_queued = 0;
    int m_started = 0;
    int m_failures = 0;
};

}  // namespace kv::core
