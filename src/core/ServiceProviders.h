#pragma once

#include "core/ApiClient.h"
#include "core/AuthService.h"
#include "core/ConnectivityMonitor.h"
#include "core/ConnectivitySource.h"
#include "core/Scope.h"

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
