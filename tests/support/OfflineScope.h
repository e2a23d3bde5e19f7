#pragma once

#include "core/Scope.h"
#include "legal/LegalSource.h"
#include "support/OfflineLobbyApi.h"
#include "updater/UpdateConfig.h"

#include <stdexcept>

namespace kv::test {

// Points every service that would reach the network at nothing, for tests of the window
// and its routes: no update check, legal texts that fail at once (built-in texts show), and
// lobby calls that fail at once.
inline void makeOffline(core::Scope& scope)
{
    scope.overrideValue(updater::updateConfigProvider, std::make_unique<updater::UpdateConfig>());
    scope.overrideValue(legal::legalSourceProvider,
                        std::make_unique<legal::LegalSource>([](QString) -> QCoro::Task<QJsonObject> {
                            throw std::runtime_error("offline");
                            co_return QJsonObject();
                        }));
    scope.overrideValue(lobby::lobbyApiProvider, std::unique_ptr<lobby::LobbyApi>(std::make_unique<OfflineLobbyApi>()));
}

}  // namespace kv::test
