#include "room/StandInHarness.h"

#include "SfuTokens.h"
#include "SignalServer.h"
#include "room/sfu/net/NetRoom.h"

#include <stdexcept>

namespace kv::test {

StandInHarness::StandInHarness()
{
    // A harness without a listening server is useless, so failure throws and no half-built object
    // is left behind.
    if (!m_standIn.listen(0))
        throw std::runtime_error("the stand-in cannot listen");
}

std::unique_ptr<room::sfu::Room> StandInHarness::makeRoom(const room::sfu::RoomOptions& options)
{
    return std::make_unique<room::sfu::NetRoom>(options);
}

QUrl StandInHarness::url() const { return m_standIn.sfuUrl(); }

QString StandInHarness::token(const QString& room, const QString& identity, const QString& name,
                              const QJsonObject& metadata)
{
    // SfuGrant is filled by position as identity, name, room, metadata, which differs from this
    // method's own parameter order.
    return m_standIn.sfuTokens().issue(standin::SfuGrant{identity, name, room, metadata});
}

void StandInHarness::serverSend(const QString& room, const QByteArray& payload, const QStringList& destinations)
{
    m_standIn.signalServer().sendServerData(room, payload, destinations);
}

void StandInHarness::updateMetadata(const QString& room, const QString& identity, const QJsonObject& metadata)
{
    m_standIn.signalServer().updateMetadata(room, identity, metadata);
}

void StandInHarness::drop(const QString& room, const QString& identity)
{
    m_standIn.signalServer().dropConnection(room, identity);
}

void StandInHarness::remove(const QString& room, const QString& identity)
{
    m_standIn.signalServer().removeParticipant(room, identity);
}

void StandInHarness::setAway(bool away) { m_standIn.signalServer().setAway(away); }

void StandInHarness::setSilent(bool silent) { m_standIn.signalServer().setSilent(silent); }

QStringList StandInHarness::participants(const QString& room) { return m_standIn.signalServer().participants(room); }

}  // namespace kv::test
