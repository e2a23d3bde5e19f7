/*
 * Builds the SFU client's exceptions, keeping the text as UTF-8, which message() decodes again.
 */
#include "room/sfu/SfuError.h"

namespace kv::room::sfu {

SfuError::SfuError(const QString& message) : std::runtime_error(message.toStdString()) {}

SfuError mediaNotAvailable(const QString& operation)
{
    return SfuError(operation + QStringLiteral(": media is not available in this client"));
}

}  // namespace kv::room::sfu
