/*
 * Defines how a Scope builds the connectivity, session and API client services. The API client's
 * recipe reads the other two from the scope it is given, so asking for the client is enough to
 * bring them up.
 */
#include "core/api/ServiceProviders.h"

#include "core/net/OsConnectivitySource.h"
#include "core/backend/BackendClient.h"

namespace kv::core {

const Provider<ConnectivitySource> connectivitySourceProvider{
    "connectivitySource", [](Scope&) -> std::unique_ptr<ConnectivitySource> {
        return std::make_unique<OsConnectivitySource>();
    }};

const Provider<ConnectivityMonitor> connectivityProvider{
    "connectivity", [](Scope&) { return std::make_unique<ConnectivityMonitor>(); }};

const Provider<AuthService> authServiceProvider{
    "authService", [](Scope&) { return std::make_unique<AuthService>(backend::BackendClient::auth()); }};

const Provider<ApiClient> apiClientProvider{
    "apiClient", [](Scope& s) {
        ConnectivityMonitor& monitor = s.read(connectivityProvider);
        // The client gets plain pointers and owns neither the monitor nor the session client.
        return std::make_unique<ApiClient>(&s.read(authServiceProvider).client(), &monitor);
    }};

}  // namespace kv::core
