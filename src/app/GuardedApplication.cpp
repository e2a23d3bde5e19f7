/*
 * Wraps Qt's event delivery so that an exception leaving a handler becomes a report and the event
 * loop goes on.
 */
#include "app/GuardedApplication.h"

#include "core/ui/Assets.h"
#include "core/crash/CrashReporter.h"
#include "core/async/Spawn.h"

namespace kv::app {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    core::ensureAssets();
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // Read here, while the exception is still the current one.
        const QString text = core::currentExceptionText();
        core::spawn(core::reportZoneError(text));
        return false;
    }
}

}  // namespace kv::app
