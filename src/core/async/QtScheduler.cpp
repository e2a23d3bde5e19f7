#include "core/async/QtScheduler.h"

#include <QCoreApplication>
#include <QTimer>

namespace kv::core {

namespace {
class TimerCall final : public Scheduler::Pending {
public:
    TimerCall(std::chrono::milliseconds delay, std::function<void()> fn) : m_live(std::make_shared<bool>(true))
    {
        m_timer.setSingleShot(true);
        // The function runs from a queued call, not from the timer's own signal, so it may
        // destroy this handle (and the timer) freely.
        QObject::connect(&m_timer, &QTimer::timeout, [live = m_live, fn = std::move(fn)] {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [live, fn] {
                    if (*live)
                        fn();
                },
                Qt::QueuedConnection);
        });
        m_timer.start(delay);
    }
    ~TimerCall() override { *m_live = false; }

private:
    std::shared_ptr<bool> m_live;
    QTimer m_timer;
};
}  // namespace

const Provider<Scheduler> schedulerProvider{
    "scheduler", [](Scope&) -> std::unique_ptr<Scheduler> { return std::make_unique<QtScheduler>(); }};

std::unique_ptr<Scheduler::Pending> QtScheduler::after(std::chrono::milliseconds delay, std::function<void()> fn)
{
    return std::make_unique<TimerCall>(delay, std::move(fn));
}

}  // namespace kv::core
