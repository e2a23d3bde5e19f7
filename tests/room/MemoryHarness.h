/*
 * Puts the shared harness interface on a hub held by value, so each harness has its own server
 * state, which ends with it. A test makes rooms here, joins them with the address and a token, and
 * then plays the server.
 */
#pragma once

#include "room/SfuHarness.h"
#include "room/sfu/memory/MemoryHub.h"

namespace kv::test {

// The scenarios on in-memory rooms.
class MemoryHarness final : public SfuHarness {
public:
    [[nodiscard]] std::unique_ptr<room::sfu::Room> makeRoom(const room::sfu::RoomOptions& options) override;
    [[nodiscard]] QUrl url() const override;
    [[nodiscard]] QString token(const QString& room, const QString& identity, const QString& name,
                                const QJsonObject& metadata) override;
    void serverSend(const QString& room, const QByteArray& payload, const QStringList& destinations) override;
    void updateMetadata(const QString& room, const QString& identity, const QJsonObject& metadata) override;
    void drop(const QString& room, const QString& identity) override;
    void remove(const QString& room, const QString& identity) override;
    void setAway(bool away) override;
    void setSilent(bool silent) override;
    [[nodiscard]] QStringList participants(const QString& room) override;

    // For what SfuHarness has no call for, such as setActiveSpeakers; the reference lives only as
    // long as the harness.
    [[nodiscard]] room::sfu::MemoryHub& hub() { return m_hub; }

private:
    room::sfu::MemoryHub m_hub;
};

}  // namespace kv::test
