#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace kv::core {
class Scope;
}

namespace kv::app {

class RootApp;

// What bootstrap needs that differs between the client and its tests.
struct BootstrapConfig {
    QString anonKey;
    QString backendUrl;
    QString preferencesPath;  // empty: the app's standard config location
    // Extra provider overrides set before the view tree starts (tests point services at the stand-in).
    std::function<void(core::Scope&)> extraOverrides;
    // The media check's own program; empty: the check runs inside this process.
    QString mediaCheckProgram;
};

// The running client: the provider scope and the window inside it.
struct StartedApp {
    std::unique_ptr<core::Scope> scope;
    std::unique_ptr<RootApp> window;
    ~StartedApp();
};

// In order: the media library (GStreamer, checked beside the rest and awaited once the window is up), portrait orientation, the anonymous key check, the backend client,
// the settings, then the view tree. Throws at the first failing step; no view exists then.
QCoro::Task<std::unique_ptr<StartedApp>> bootstrap(BootstrapConfig config);

// The message of the empty-key stop.
[[nodiscard]] QString emptyKeyMessage();

}  // namespace kv::app
