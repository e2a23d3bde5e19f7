#pragma once

#include <QApplication>
#include <QInputDevice>

namespace kv::bench {

// The one application of the benchmark run, a widgets one so list views can be measured;
// offscreen unless a platform is chosen.
inline QApplication& application()
{
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *existing;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's device list made first, so it outlives the static application: shown pages make a
    // pointing device, and the application's end would unregister it from a list already gone.
    (void)QInputDevice::devices();
    static int argc = 1;
    static char name[] = "kv_bench";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

}  // namespace kv::bench
