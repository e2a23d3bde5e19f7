/*
 * Passes subscribe requests for a remote publication to its room, which makes or drops the track;
 * the weak room pointer lets a request made after the room's destruction throw instead.
 */
#include "room/sfu/memory/MemoryPublication.h"

#include "room/sfu/SfuError.h"
#include "room/sfu/memory/MemoryRoom.h"

namespace kv::room::sfu {

MemoryPublication::MemoryPublication(Info info, QString participantIdentity, MemoryRoom& room)
    : Publication(std::move(info), std::move(participantIdentity), true), m_room(&room)
{
}

MemoryPublication::~MemoryPublication() = default;

QCoro::Task<> MemoryPublication::setSubscribed(bool subscribed)
{
    if (!m_room)
        throw SfuError(QStringLiteral("subscribe: the room is gone"));
    m_room->applySubscription(*this, subscribed);
    co_return;
}

}  // namespace kv::room::sfu
