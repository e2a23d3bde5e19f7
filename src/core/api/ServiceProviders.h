#pragma once

#include "core/api/ApiClient.h"
#include "core/backend/AuthService.h"
#include "core/net/ConnectivityMonitor.h"
#include "core/net/ConnectivitySource.h"
#include "core/async/Scope.h"

namespace kv::core {

// The system's connectivity notifications (QNetworkInformation); tests put their own here.
extern const Provider<ConnectivitySource> connectivitySourceProvider;
// The one connectivity monitor; it is disposed when the scope ends.
extern const Provider<ConnectivityMonitor> connectivityProvider;
// The backend session service over the backend client that start-up initialised.
extern const Provider<AuthService> authServiceProvider;
// The shared API client, reporting to the connectivity monitor; disposed with the scope.
extern const Provider<ApiClient> apiClientProvider;

}  // namespace kv::core
