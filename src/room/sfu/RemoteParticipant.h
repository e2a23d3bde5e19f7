#pragma once

#include "room/sfu/Participant.h"

namespace kv::room::sfu {

// Another member of the room as the server announced it.
class RemoteParticipant final : public Participant {
    Q_OBJECT
public:
    using Participant::Participant;
    ~RemoteParticipant() override;

    [[nodiscard]] bool isLocal() const override { return false; }
};

}  // namespace kv::room::sfu
