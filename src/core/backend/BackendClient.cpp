#include "core/backend/BackendClient.h"

#include <stdexcept>

namespace kv::core::backend {

namespace {
bool g_initialized = false;
BackendOptions& stored()
{
    static BackendOptions o;
    return o;
}
}  // namespace

QCoro::Task<> BackendClient::initialize(BackendOptions options)
{
    if (g_initialized)
        co_return;
    if (options.anonKey.isEmpty())
        throw std::invalid_argument("backend: empty anonymous key");
    stored() = std::move(options);
    g_initialized = true;
    co_return;
}

bool BackendClient::isInitialized() { return g_initialized; }
const BackendOptions& BackendClient::options() { return stored(); }

}  // namespace kv::core::backend
