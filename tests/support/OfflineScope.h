#pragma once

#include "core/Scope.h"
#include "legal/LegalSource.h"
#include "updater/UpdateConfig.h"

#include <stdexcept>

namespace kv::test {

// Points every service that would reach the network at nothing, for tests of the window
// and its routes: no update check, and legal texts that fail at once (built-in texts show).
inline void makeOffline(core::Scope& scope)
{
    scope.overrideValue(updater::updateConfigProvider, std::make_unique<updater::UpdateConfig>());
    scope.overrideValue(legal::legalSourceProvider,
                        std::make_unique<legal::LegalSource>([](QString) -> QCoro::Task<QJsonObject> {
                            throw std::runtime_error("offline");
                            co_return QJsonObject();
                        }));
}

}  // namespace kv::test
