#pragma once

#include "core/i18n/CoreEnums.h"
#include "core/net/ConnectivitySource.h"
#include "core/async/Scheduler.h"

#include <QMetaObject>
#include <QObject>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>

namespace kv::core {

class HttpExchange;

// Decides whether the API host can be reached, from the system's notifications, the outcome
// of every API request and the user's "reconnect", confirmed by its own health probe
// (HEAD "/health"). While unreachable it retries after 5, 10, 20 and then every 30 s.
// changed() follows every change of status, and the offline panel's "cancel".
class ConnectivityMonitor final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kProbeLimit{6000};

    struct Options {
        QUrl apiBase;  // empty: the build's API host
        std::chrono::milliseconds probeLimit = kProbeLimit;
        std::shared_ptr<Scheduler> scheduler;  // none: Qt timers
    };

    ConnectivityMonitor();
    explicit ConnectivityMonitor(Options options, QObject* parent = nullptr);
    ~ConnectivityMonitor() override;

    [[nodiscard]] NetStatus status() const { return m_status; }
    [[nodiscard]] bool dismissed() const { return m_dismissed; }
    [[nodiscard]] int failures() const { return m_failures; }
    [[nodiscard]] bool retryPending() const { return m_retry != nullptr; }
    [[nodiscard]] bool isDisposed() const { return m_disposed; }
    [[nodiscard]] const QUrl& apiBase() const { return m_apiBase; }
    // Whether the panel belongs over the page now.
    [[nodiscard]] bool showsOfflinePanel() const { return m_status != NetStatus::online && !m_dismissed; }

    [[nodiscard]] static std::chrono::milliseconds retryDelay(int failures);

    // Follows the source's notifications; only the first call subscribes.
    void startWatching(ConnectivitySource& source);
    // Probes and sets the status. A user check shows "checking" while it runs; a check while
    // one of those runs does nothing.
    QCoro::Task<> check(bool userInitiated);
    // A silent check, started detached (the room screen on return to the foreground).
    void recheck();

    void onConnectivityChanged(const QList<ConnectionKind>& kinds);
    void onRequestSucceeded();
    void onRequestFailed();
    void dismiss();
    // Stops the timer and the subscription, closes the probe client, drops the listeners;
    // every later call does nothing.
    void dispose();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<bool> probeHealth();
    void setStatus(NetStatus status);
    void armRetry();
    void stopRetry();
    QCoro::Task<> retryFired();
    // Makes probes already running too old to decide: something newer said how things are.
    void outdateProbes() { ++m_probeGeneration; }

    QUrl m_apiBase;
    std::chrono::milliseconds m_probeLimit;
    std::shared_ptr<Scheduler> m_scheduler;
    HttpExchange* m_probe;
    NetStatus m_status = NetStatus::online;
    bool m_dismissed = false;
    int m_failures = 0;
    bool m_disposed = false;
    quint64 m_probeGeneration = 0;
    std::unique_ptr<Scheduler::Pending> m_retry;
    QMetaObject::Connection m_subscription;
};

}  // namespace kv::core
