/*
 * Builds the prefixed base text first, then moves message into place.
 */
#include "core/api/ApiError.h"

namespace kv::core {

ApiError::ApiError(QString message)
    : std::runtime_error((QStringLiteral("Exception: ") + message).toStdString()), m_message(std::move(message))
{
}

}  // namespace kv::core
