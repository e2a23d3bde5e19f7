/*
 * Writes the time from launch to the first window paint to standard error, when the environment
 * gives the launch time. It filters the events of the whole application, so the application object
 * must exist before it is installed.
 */
#include "app/ShownReporter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <sys/time.h>

#include <cstdio>

namespace kv::app {

void ShownReporter::installIfAsked()
{
    if (!qEnvironmentVariableIsSet("KV_LAUNCHED_AT_US"))
        return;
    auto* reporter = new ShownReporter;
    reporter->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(reporter);
}

bool ShownReporter::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_done && event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
        m_done = true;
        // After the paint is done and flushed.
        QTimer::singleShot(0, this, [] {
            timeval now{};
            gettimeofday(&now, nullptr);
            const qint64 us = qint64(now.tv_sec) * 1000000 + now.tv_usec;
            const qint64 launched = qgetenv("KV_LAUNCHED_AT_US").toLongLong();
            // Both times are in microseconds and the output in milliseconds: a difference of
            // 1234500 prints 1234.5.
            std::fprintf(stderr, "kv-shown %.1f\n", double(us - launched) / 1000.0);
        });
    }
    // The filter only watches; false lets the event go on to its receiver.
    return false;
}

}  // namespace kv::app
