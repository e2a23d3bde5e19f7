/*
 * Forwards a packet to the local participant, turning an absent destination list into the empty
 * one that addresses everyone.
 */
#include "room/PublishRoomData.h"

#include "room/sfu/LocalParticipant.h"

namespace kv::room {

QCoro::Task<> publishRoomData(sfu::LocalParticipant& local, QByteArray bytes, bool reliable,
                              std::optional<QStringList> destinations)
{
    co_await local.publishData(std::move(bytes), reliable, destinations.value_or(QStringList()));
}

}  // namespace kv::room
