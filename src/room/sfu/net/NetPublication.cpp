/*
 * Ties a remote track to its stream on the media server by feed and mid, and hands each
 * subscription wish to the room, which carries it out; without a room the wish throws.
 */
#include "room/sfu/net/NetPublication.h"

#include "room/sfu/SfuError.h"
#include "room/sfu/net/NetRoom.h"

namespace kv::room::sfu {

NetPublication::NetPublication(const TrackInfo& info, QString participantIdentity, NetRoom& room)
    : Publication(Info{info.sid, QString(), info.kind, info.source, info.muted}, std::move(participantIdentity), true),
      m_room(&room), m_feed(info.feed), m_mid(info.mid)
{
}

NetPublication::~NetPublication() = default;

QCoro::Task<> NetPublication::setSubscribed(bool subscribed)
{
    const QPointer<NetRoom> room = m_room;
    if (!room)
        throw SfuError(QStringLiteral("setSubscribed: the room is gone"));
    co_await room->setSubscription(this, subscribed);
}

}  // namespace kv::room::sfu
