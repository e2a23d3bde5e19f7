#pragma once

#include "admin/MemberSheetItems.h"

namespace kv::room {

class RoomSessionController;
struct ParticipantTile;

// What the member sheet is opened with for one participant, read from the session now: seats,
// queue, ignore set, royal flags, camera and private-message answers.
[[nodiscard]] admin::MemberSheetInputs memberSheetInputsOf(RoomSessionController& session,
                                                           const ParticipantTile& tile);

}  // namespace kv::room
