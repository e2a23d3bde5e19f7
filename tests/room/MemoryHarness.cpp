/*
 * Passes the harness calls on to one in-memory hub, so that rooms, tokens and the server's side
 * meet in the same m_hub. Metadata comes in as a JSON object and is turned into text on the way,
 * because the hub is given it as a string.
 */
#include "room/MemoryHarness.h"

#include <QJsonDocument>

namespace kv::test {

namespace {
// Compact JSON has no line breaks or padding; an empty object becomes "{}", not an empty string.
QString compact(const QJsonObject& o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); }
}  // namespace

std::unique_ptr<room::sfu::Room> MemoryHarness::makeRoom(const room::sfu::RoomOptions& options)
{
    return m_hub.createRoom(options);
}

// Asked of the hub's class rather than of m_hub, so the address does not depend on this harness's
// hub.
QUrl MemoryHarness::url() const { return room::sfu::MemoryHub::url(); }

QString MemoryHarness::token(const QString& room, const QString& identity, const QString& name,
                             const QJsonObject& metadata)
{
    return m_hub.tokenFor(room, identity, name, compact(metadata));
}

void MemoryHarness::serverSend(const QString& room, const QByteArray& payload, const QStringList& destinations)
{
    m_hub.sendServerData(room, payload, destinations);
}

void MemoryHarness::updateMetadata(const QString& room, const QString& identity, const QJsonObject& metadata)
{
    m_hub.updateMetadata(room, identity, compact(metadata));
}

void MemoryHarness::drop(const QString& room, const QString& identity) { m_hub.dropConnection(room, identity); }

void MemoryHarness::remove(const QString& room, const QString& identity) { m_hub.removeParticipant(room, identity); }

void MemoryHarness::setAway(bool away) { m_hub.setAway(away); }

void MemoryHarness::setSilent(bool silent) { m_hub.setSilent(silent); }

QStringList MemoryHarness::participants(const QString& room) { return m_hub.participants(room); }

}  // namespace kv::test
