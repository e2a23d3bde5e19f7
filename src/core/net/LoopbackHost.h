#pragma once

#include <QString>

namespace kv::core {

// Whether a host is this machine (the local stand-in), which may be spoken to without TLS.
[[nodiscard]] bool isLoopbackHost(const QString& host);

}  // namespace kv::core
