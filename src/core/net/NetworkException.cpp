#include "core/net/NetworkException.h"

namespace kv::core {

// The base is initialised first, so cause.text() is read before the cause is moved away.
NetworkException::NetworkException(NetworkFailure cause)
    : std::runtime_error((QStringLiteral("NetworkException: ") + cause.text()).toStdString()), m_cause(std::move(cause))
{
}

}  // namespace kv::core
