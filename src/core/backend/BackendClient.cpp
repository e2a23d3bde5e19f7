#include "core/backend/BackendClient.h"

#include "core/backend/AuthClient.h"

#include <QCoreApplication>
#include <QPointer>

#include <stdexcept>

namespace kv::core::backend {

namespace {
bool g_initialized = false;
BackendOptions& stored()
{
    static BackendOptions o;
    return o;
}
// Owned by the application object, so it goes with the event loop it needs.
QPointer<AuthClient>& authInstance()
{
    static QPointer<AuthClient> a;
    return a;
}
}  // namespace

QCoro::Task<> BackendClient::initialize(BackendOptions options)
{
    if (g_initialized)
        co_return;
    if (options.anonKey.isEmpty())
        throw std::invalid_argument("backend: empty anonymous key");
    stored() = options;
    g_initialized = true;
    authInstance() = new AuthClient(std::move(options), QCoreApplication::instance());
    co_await authInstance()->restore();
}

bool BackendClient::isInitialized() { return g_initialized; }
const BackendOptions& BackendClient::options() { return stored(); }

AuthClient& BackendClient::auth()
{
    if (!authInstance())
        throw std::logic_error("backend: the client is not initialised");
    return *authInstance();
}

}  // namespace kv::core::backend
