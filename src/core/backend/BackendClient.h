#pragma once

#include "core/backend/BackendOptions.h"

#include <qcoro/qcorotask.h>

namespace kv::core::backend {

class AuthClient;

// The process's one backend client. initialize() runs once (a second call is skipped): it
// makes the auth client and restores the session persisted in the given storage.
class BackendClient final {
public:
    static QCoro::Task<> initialize(BackendOptions options);
    [[nodiscard]] static bool isInitialized();
    [[nodiscard]] static const BackendOptions& options();
    // Throws std::logic_error before initialize().
    [[nodiscard]] static AuthClient& auth();
};

}  // namespace kv::core::backend
