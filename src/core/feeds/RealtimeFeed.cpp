#include "core/feeds/RealtimeFeed.h"

#include "core/backend/RealtimeClient.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcFeed, "kv.feeds")

namespace kv::core {

RealtimeFeed::RealtimeFeed(backend::RealtimeClient& realtime, RealtimeFeedOptions options,
                           std::function<void()> startFetch, QObject* parent)
    : QObject(parent), m_realtime(&realtime), m_options(std::move(options)), m_startFetch(std::move(startFetch))
{
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &RealtimeFeed::enqueue);
}

RealtimeFeed::~RealtimeFeed() { onRealtimeStreamDispose(); }

void RealtimeFeed::onRealtimeTableChange() { enqueue(); }

void RealtimeFeed::onRealtimeStreamDispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    m_retry.stop();
    m_queued = 0;
    if (m_realtime && m_channel)
        m_realtime->removeChannel(m_channel);
    m_channel = nullptr;
}

void RealtimeFeed::start()
{
    if (m_begun || m_disposed || !m_realtime)
        return;
    m_begun = true;
    // Listening starts before the first fetch, so a change made meanwhile is not lost.
    m_channel = m_realtime->channel(m_options.channel, m_options.filters);
    connect(m_channel, &backend::RealtimeChannel::changed, this, &RealtimeFeed::onRealtimeTableChange);
    // Each join fetches once more: changes made before it took effect (the first fetch runs
    // meanwhile, or the socket was down) were never reported. A fetch still waiting to start
    // already covers them.
    connect(m_channel, &backend::RealtimeChannel::subscribed, this, [this] {
        if (m_joinedBefore)
            qCInfo(lcFeed).noquote() << "[feeds]" << m_options.channel << "rejoined, fetching again";
        m_joinedBefore = true;
        if (m_queued == 0)
            enqueue();
    });
    m_channel->subscribe();
    enqueue();
}

void RealtimeFeed::enqueue()
{
    if (m_disposed)
        return;
    // A new reason to fetch replaces a waiting retry: that fetch is the retry.
    m_retry.stop();
    ++m_queued;
    runNext();
}

void RealtimeFeed::runNext()
{
    if (m_fetching || m_queued == 0)
        return;
    --m_queued;
    m_fetching = true;
    ++m_started;
    m_startFetch();
}

void RealtimeFeed::fetchFinished(const std::optional<QString>& error)
{
    if (!m_fetching)
        return;
    m_fetching = false;
    if (!error) {
        m_failures = 0;
        Q_EMIT fetchSucceeded();
    } else {
        const auto& steps = m_options.retryBackoff;
        const auto delay = steps.isEmpty() ? std::chrono::milliseconds(5'000)
                                           : steps.at(std::min<qsizetype>(m_failures, steps.size() - 1));
        ++m_failures;
        qCWarning(lcFeed).noquote() << "[feeds]" << m_options.channel << "fetch failed, keeping the last value:"
                                    << *error << "- retry in" << delay.count() << "ms";
        Q_EMIT fetchFailed(*error);
        if (m_queued == 0)
            m_retry.start(delay);
    }
    runNext();
}

}  // namespace kv::core
