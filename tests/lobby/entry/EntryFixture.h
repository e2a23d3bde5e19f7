#pragma once

#include "lobby/LobbyFixture.h"
#include "RoomEntryEndpoints.h"

#include "BuildConfig.h"
#include "core/backend/AuthService.h"
#include "core/identity/DeviceIdentity.h"
#include "core/pictures/DiskImageCache.h"
#include "core/records/PendingLeave.h"
#include "core/async/QtScheduler.h"
#include "core/backend/AuthClient.h"
#include "lobby/entry/RoomEntryDialog.h"
#include "lobby/entry/RoomEntryFlow.h"
#include "lobby/entry/SavedAccountStore.h"
#include "support/FakeScheduler.h"
#include "support/MemorySessionStorage.h"

#include <chrono>

namespace kv::test {

// The machine a test runs on, as the device identity sees it: fixed and without processes.
inline core::DeviceProbe testDeviceProbe()
{
    core::DeviceProbe p;
    p.deviceInfo = [] { return std::optional<core::DeviceInfo>(core::DeviceInfo{"test-pc", "0123456789abcdef"}); };
    // The outer lambda just starts the inner coroutine and returns its task. The inner one
    // captures nothing, so it can still run after its closure object is gone; with captures it
    // would read a destroyed object.
    p.smbiosUuidText = []() -> QCoro::Task<QString> { return []() -> QCoro::Task<QString> { co_return QString(); }(); };
    p.serialText = []() -> QCoro::Task<QString> {
        return []() -> QCoro::Task<QString> { co_return QStringLiteral("B=BOARD-7\nD=DISK-9"); }();
    };
    return p;
}

// The app's routes and lobby over the stand-in, with a real anonymous session against it,
// the test machine's identity and saved accounts over a protected store in memory.
class EntryFixture : public LobbyFixture {
protected:
    // The base comes first because it provides the scope and the server address. The auth client
    // must exist before the factories below run, since they dereference it.
    void SetUp() override
    {
        LobbyFixture::SetUp();
        authClient = std::make_unique<core::backend::AuthClient>(core::backend::BackendOptions{
            baseUrl(), QString::fromUtf8(build::kDevAnonKey), core::backend::AuthFlow::pkce,
            std::make_shared<MemorySessionStorage>(), std::chrono::seconds(5)});
        scope->overrideWith<core::AuthService>(core::authServiceProvider, [this](core::Scope&) {
            return std::make_unique<core::AuthService>(*authClient);
        });
        // The API client gets a raw pointer and owns nothing, so authClient must stay alive as
        // long as it does.
        scope->overrideWith<core::ApiClient>(core::apiClientProvider, [this](core::Scope&) {
            return std::make_unique<core::ApiClient>(authClient.get(), nullptr, core::ApiClient::Options{baseUrl()});
        });
        scope->overrideWith<core::DeviceIdentity>(core::deviceIdentityProvider, [](core::Scope& s) {
            return std::make_unique<core::DeviceIdentity>(s.read(core::preferencesProvider), testDeviceProbe());
        });
        scope->overrideWith<lobby::SavedAccountStore>(lobby::savedAccountStoreProvider, [this](core::Scope& s) {
            return std::make_unique<lobby::SavedAccountStore>(s.read(core::preferencesProvider), secrets);
        });
        scope->overrideWith<core::DiskImageCache>(core::diskImageCacheProvider, [this](core::Scope&) {
            core::DiskImageCache::Options o;
            o.folder = dir.filePath(QStringLiteral("pictures"));
            return std::make_unique<core::DiskImageCache>(o);
        });
    }
    // Releases the auth client last, after the base has taken down its own part, because services
    // from the scope may still point to it.
    void TearDown() override
    {
        LobbyFixture::TearDown();
        authClient.reset();
    }

    standin::RoomEntryEndpoints& entry() { return standin::RoomEntryEndpoints::of(standIn()); }

    // The language is asked at each call, so a change made during a test is seen. The lambda
    // refers to the scope's settings, so the bundle must not be used after the scope is gone.
    lobby::EntryServices services(core::Scheduler& scheduler)
    {
        core::AppSettingsNotifier& settings = scope->read(core::appSettingsProvider);
        return lobby::EntryServices{scope->read(core::apiClientProvider), scope->read(core::authServiceProvider),
                                    scope->read(core::deviceIdentityProvider),
                                    scope->read(core::pendingLeaveProvider), scheduler,
                                    [&settings] { return settings.language(); }};
    }
    // Fixed to the language of this moment; call it again after a change.
    core::Translator translator() { return core::Translator(scope->read(core::appSettingsProvider).language()); }

    std::unique_ptr<core::backend::AuthClient> authClient;
    // The fixture keeps its own share, so a test can inspect the stored secrets or build a second
    // store over them.
    std::shared_ptr<MemoryProtectedStore> secrets = std::make_shared<MemoryProtectedStore>();
    core::QtScheduler qtScheduler;
};

}  // namespace kv::test
