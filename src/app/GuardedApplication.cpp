#include "app/GuardedApplication.h"

#include "core/Assets.h"
#include "core/CrashReporter.h"
#include "core/Spawn.h"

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
        const QString text = core::currentExceptionText();
        core::spawn(core::reportZoneError(text));
        return false;
    }
}

}  // namespace kv::app
