/*
 * Holds the out-of-line destructor of the abstract device service.
 */
#include "room/sfu/MediaDevices.h"

namespace kv::room::sfu {

MediaDevices::~MediaDevices() = default;

}  // namespace kv::room::sfu
