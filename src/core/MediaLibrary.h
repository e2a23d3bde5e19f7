#pragma once

namespace kv::core {

// libmpv, checked once per process: a handle can be made and initialised.
class MediaLibrary final {
public:
    // Throws std::runtime_error (after a framed console diagnostic) when libmpv cannot start.
    static void ensureInitialized();
    [[nodiscard]] static bool isInitialized();
};

}  // namespace kv::core
