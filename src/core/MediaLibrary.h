#pragma once

namespace kv::core {

// GStreamer for the effect videos, checked once per process: it starts, and the fixed clip
// pipeline's elements (the H.264 and AAC decoders among them) can be made.
class MediaLibrary final {
public:
    // Throws std::runtime_error (after a framed console diagnostic) when GStreamer cannot start
    // or an element is missing. Safe from any thread.
    static void ensureInitialized();
    [[nodiscard]] static bool isInitialized();
};

}  // namespace kv::core
