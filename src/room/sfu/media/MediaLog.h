#pragma once

#include <QLoggingCategory>

namespace kv::room::sfu::media {
// Lines of the media path begin "[media] ".
Q_DECLARE_LOGGING_CATEGORY(lcMedia)
}  // namespace kv::room::sfu::media
