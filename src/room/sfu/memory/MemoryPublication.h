#pragma once

#include "room/sfu/Publication.h"

#include <QPointer>

namespace kv::room::sfu {

class MemoryRoom;

// A remote publication of an in-memory room: subscribing makes a stand-in track.
class MemoryPublication final : public Publication {
    Q_OBJECT
public:
    MemoryPublication(Info info, QString participantIdentity, MemoryRoom& room);
    ~MemoryPublication() override;

    QCoro::Task<> setSubscribed(bool subscribed) override;

private:
    QPointer<MemoryRoom> m_room;
};

}  // namespace kv::room::sfu
