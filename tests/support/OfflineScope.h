#pragma once

#include "BuildConfig.h"
#include "core/backend/AuthService.h"
#include "core/async/Scope.h"
#include "core/api/ServiceProviders.h"
#include "core/backend/AuthClient.h"
#include "legal/LegalSource.h"
#include "support/ClosedPort.h"
#include "support/MemorySessionStorage.h"
#include "support/OfflineLobbyApi.h"
#include "updater/UpdateConfig.h"

#include <stdexcept>

namespace kv::test {

// Points every service that would reach the network at nothing, for tests of the window
// and its routes: no update check, legal texts and lobby calls that fail at once (built-in
// texts show), and a backend session whose server refuses connections.
inline void makeOffline(core::Scope& scope)
{
    scope.overrideValue(updater::updateConfigProvider, std::make_unique<updater::UpdateConfig>());
    scope.overrideValue(legal::legalSourceProvider,
                        std::make_unique<legal::LegalSource>([](QString) -> QCoro::Task<QJsonObject> {
                            throw std::runtime_error("offline");
                            co_return QJsonObject();
                        }));
    scope.overrideValue(lobby::lobbyApiProvider, std::unique_ptr<lobby::LobbyApi>(std::make_unique<OfflineLobbyApi>()));
    // One for the whole test run: the start gate only needs something to ask.
    static auto* offlineAuth = new core::backend::AuthClient(core::backend::BackendOptions{
        closedPortUrl(), QString::fromUtf8(build::kDevAnonKey), core::backend::AuthFlow::pkce,
        std::make_shared<MemorySessionStorage>()});
    scope.overrideWith<core::AuthService>(core::authServiceProvider,
                                          [](core::Scope&) { return std::make_unique<core::AuthService>(*offlineAuth); });
}

}  // namespace kv::test
