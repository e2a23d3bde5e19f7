#include "app/Bootstrap.h"

#include "app/RootApp.h"
#include "core/MediaCheck.h"
#include "core/backend/SecureSessionStorage.h"
#include "core/async/Scope.h"
#include "core/settings/SettingsProviders.h"
#include "core/backend/BackendClient.h"

#include <stdexcept>

namespace kv::app {

StartedApp::~StartedApp()
{
    // The window reads from the scope: it goes first.
    window.reset();
    scope.reset();
}

QString emptyKeyMessage()
{
    return QStringLiteral("مفتاح Supabase فارغ — بُني التطبيق بلا أسراره.\n"
                          "أعد البناء بـ: cmake -S . -B build -DKV_BACKEND_ANON_KEY=<المفتاح> "
                          "(أو بملف تعريفات البناء: cmake -C build-settings.cmake -S . -B build)");
}

QCoro::Task<std::unique_ptr<StartedApp>> bootstrap(BootstrapConfig config)
{
    // The media check builds GStreamer's plugin registry on a first start, which takes longer
    // than the rest of the start together: it runs beside it, in a process of its own when the
    // client ships its program, and the start fails as before when it does, only after the
    // window is up.
    QCoro::Task<QString> media = core::MediaCheck::run(config.mediaCheckProgram);

    // Portrait is asked for by the root window as it attaches its orientation service:
    // on a desktop there is no window to shape before that.

    if (config.anonKey.isEmpty())
        throw std::logic_error(emptyKeyMessage().toStdString());

    // Named, not braced inside co_await (GCC 12 frees such a temporary twice).
    core::backend::BackendOptions backend{QUrl(config.backendUrl), config.anonKey, core::backend::AuthFlow::pkce,
                                          std::make_shared<core::SecureSessionStorage>()};
    // Restoring the stored session asks the keychain, on its own thread; the view tree is built
    // meanwhile and shown only once the session is known.
    QCoro::Task<> restoring = core::backend::BackendClient::initialize(std::move(backend));

    auto prefs = std::make_unique<core::Preferences>(config.preferencesPath);
    auto store = std::make_unique<core::SettingsStore>(*prefs);
    const core::AppSettings loaded = store->load();

    auto started = std::make_unique<StartedApp>();
    started->scope = std::make_unique<core::Scope>();
    core::Scope& scope = *started->scope;
    core::SettingsStore& storeRef = *store;
    scope.overrideValue(core::preferencesProvider, std::move(prefs));
    scope.overrideValue(core::settingsStoreProvider, std::move(store));
    scope.overrideWith<core::AppSettingsNotifier>(core::appSettingsProvider, [&storeRef, loaded](core::Scope&) {
        return std::make_unique<core::AppSettingsNotifier>(storeRef, loaded);
    });
    if (config.extraOverrides)
        config.extraOverrides(scope);
    // The store must be in the scope before the notifier that refers to it.
    (void)scope.read(core::preferencesProvider);
    (void)scope.read(core::settingsStoreProvider);

    started->window = std::make_unique<RootApp>(scope);
    co_await std::move(restoring);
    started->window->show();
    const QString mediaFailure = co_await std::move(media);
    if (!mediaFailure.isEmpty())
        throw std::runtime_error(mediaFailure.toStdString());
    co_return started;
}

}  // namespace kv::app
