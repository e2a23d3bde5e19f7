#include "room/sfu/net/NetLocalParticipant.h"

#include "room/sfu/SfuError.h"
#include "room/sfu/net/NetRoom.h"

namespace kv::room::sfu {

NetLocalParticipant::NetLocalParticipant(NetRoom& room, QString identity, QString name, QString metadata)
    : LocalParticipant(std::move(identity), std::move(name), std::move(metadata)), m_room(&room)
{
}

NetLocalParticipant::~NetLocalParticipant() = default;

QCoro::Task<> NetLocalParticipant::publishData(QByteArray data, bool reliable, QStringList destinationIdentities)
{
    const QPointer<NetRoom> room = m_room;
    if (!room)
        throw SfuError(QStringLiteral("publishData: the room is gone"));
    co_await room->sendData(std::move(data), reliable, std::move(destinationIdentities));
}

QCoro::Task<> NetLocalParticipant::sendByteStream(QByteArray data, ByteStreamOptions options)
{
    const QPointer<NetRoom> room = m_room;
    if (!room)
        throw SfuError(QStringLiteral("sendByteStream: the room is gone"));
    co_await room->sendStream(std::move(data), std::move(options));
}

}  // namespace kv::room::sfu
