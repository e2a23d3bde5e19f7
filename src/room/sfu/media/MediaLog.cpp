/*
 * Defines the logging category that the media session writes to.
 */
#include "room/sfu/media/MediaLog.h"

namespace kv::room::sfu::media {
Q_LOGGING_CATEGORY(lcMedia, "kv.media")
}  // namespace kv::room::sfu::media
