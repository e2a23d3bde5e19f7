#include "core/net/ConnectivityMonitor.h"

#include "BuildConfig.h"
#include "core/net/HttpExchange.h"
#include "core/async/QtScheduler.h"
#include "core/async/Spawn.h"

#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>

namespace kv::core {

Q_LOGGING_CATEGORY(lcNet, "kv.net")

using namespace std::chrono_literals;

ConnectivityMonitor::ConnectivityMonitor() : ConnectivityMonitor(Options{}) {}

ConnectivityMonitor::ConnectivityMonitor(Options options, QObject* parent)
    : QObject(parent),
      m_apiBase(options.apiBase.isEmpty() ? QUrl(QString::fromUtf8(build::kApiHost)) : options.apiBase),
      m_probeLimit(options.probeLimit),
      m_scheduler(options.scheduler ? std::move(options.scheduler) : std::make_shared<QtScheduler>()),
      m_probe(new HttpExchange(this))
{
}

ConnectivityMonitor::~ConnectivityMonitor() { dispose(); }

std::chrono::milliseconds ConnectivityMonitor::retryDelay(int failures)
{
    switch (std::max(failures, 0)) {
    case 0: return 5s;
    case 1: return 10s;
    case 2: return 20s;
    default: return 30s;
    }
}

void ConnectivityMonitor::startWatching(ConnectivitySource& source)
{
    if (m_disposed || m_subscription)
        return;
    m_subscription = connect(&source, &ConnectivitySource::changed, this,
                             [this](const QList<ConnectionKind>& kinds) { onConnectivityChanged(kinds); });
}

void ConnectivityMonitor::setStatus(NetStatus status)
{
    if (m_status == status)
        return;
    m_status = status;
    qCInfo(lcNet).noquote() << "[net] status" << enumText(status);
    Q_EMIT changed();
}

QCoro::Task<bool> ConnectivityMonitor::probeHealth()
{
    QUrl url = m_apiBase;
    QString path = url.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + QStringLiteral("/health"));
    HttpExchange::Request request;
    request.verb = "HEAD";
    request.url = url;
    request.limit = m_probeLimit;
    const auto outcome = co_await m_probe->run(std::move(request));
    // Any status means the host answered.
    if (const auto* answer = std::get_if<HttpResponse>(&outcome))
        co_return answer->status > 0;
    co_return false;
}

QCoro::Task<> ConnectivityMonitor::check(bool userInitiated)
{
    if (m_disposed || m_status == NetStatus::checking)
        co_return;
    if (userInitiated) {
        m_dismissed = false;
        setStatus(NetStatus::checking);
    }
    // Silent checks may overlap; only the newest probe may decide.
    const quint64 generation = ++m_probeGeneration;
    QPointer<ConnectivityMonitor> self(this);
    const bool reachable = co_await probeHealth();
    if (!self || self->m_disposed || generation != self->m_probeGeneration)
        co_return;
    if (reachable) {
        m_dismissed = false;
        setStatus(NetStatus::online);
        stopRetry();
    } else {
        setStatus(NetStatus::offline);
        if (!m_retry)
            armRetry();
    }
}

void ConnectivityMonitor::recheck()
{
    if (!m_disposed)
        spawn(check(false));
}

void ConnectivityMonitor::armRetry()
{
    const auto delay = retryDelay(m_failures);
    qCInfo(lcNet).noquote() << "[net] next check in" << delay.count() / 1000 << "s";
    m_retry = m_scheduler->after(delay, [this] { spawn(retryFired()); });
}

void ConnectivityMonitor::stopRetry()
{
    m_retry.reset();
    m_failures = 0;
}

QCoro::Task<> ConnectivityMonitor::retryFired()
{
    m_retry.reset();
    if (m_disposed || m_status == NetStatus::online)
        co_return;
    ++m_failures;
    QPointer<ConnectivityMonitor> self(this);
    co_await check(false);
    if (!self || self->m_disposed)
        co_return;
    if (m_status == NetStatus::offline && !m_retry)
        armRetry();
}

void ConnectivityMonitor::onConnectivityChanged(const QList<ConnectionKind>& kinds)
{
    if (m_disposed)
        return;
    const bool none = std::all_of(kinds.begin(), kinds.end(), [](ConnectionKind k) { return k == ConnectionKind::none; });
    if (none) {
        outdateProbes();
        m_dismissed = false;
        setStatus(NetStatus::offline);
        if (!m_retry)
            armRetry();
        return;
    }
    spawn(check(false));
}

void ConnectivityMonitor::onRequestSucceeded()
{
    if (m_disposed)
        return;
    // The host just answered: a probe that started before cannot know better.
    outdateProbes();
    if (m_status == NetStatus::online)
        return;
    m_dismissed = false;
    setStatus(NetStatus::online);
    stopRetry();
}

void ConnectivityMonitor::onRequestFailed()
{
    if (m_disposed || m_status != NetStatus::online)
        return;
    spawn(check(false));
}

void ConnectivityMonitor::dismiss()
{
    if (m_disposed)
        return;
    m_dismissed = true;
    Q_EMIT changed();
}

void ConnectivityMonitor::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    m_retry.reset();
    if (m_subscription)
        disconnect(m_subscription);
    m_probe->close();
    disconnect(this, &ConnectivityMonitor::changed, nullptr, nullptr);
}

}  // namespace kv::core
