#pragma once

#include "core/net/NetworkFailure.h"

#include <stdexcept>

namespace kv::core {

// A request that never got an answer. Its text is "NetworkException: " and the cause's own
// text, so isNetworkError and the crash report's fatal rule recognise it.
class NetworkException : public std::runtime_error {
public:
    explicit NetworkException(NetworkFailure cause);

    [[nodiscard]] const NetworkFailure& cause() const { return m_cause; }
    [[nodiscard]] QString text() const { return QString::fromUtf8(what()); }

private:
    NetworkFailure m_cause;
};

}  // namespace kv::core
