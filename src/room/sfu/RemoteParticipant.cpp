/*
 * Holds the out-of-line destructor of the remote participant class.
 */
#include "room/sfu/RemoteParticipant.h"

namespace kv::room::sfu {

RemoteParticipant::~RemoteParticipant() = default;

}  // namespace kv::room::sfu
