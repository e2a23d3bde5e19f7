/*
 * Defines the lcSfu logging category, filtered by the name kv.room.sfu.
 */
#include "room/sfu/SfuLog.h"

namespace kv::room::sfu {

Q_LOGGING_CATEGORY(lcSfu, "kv.room.sfu")

}  // namespace kv::room::sfu
