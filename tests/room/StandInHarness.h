#pragma once

#include "room/SfuHarness.h"

#include "StandIn.h"

namespace kv::test {

// The scenarios on real signal connections through the stand-in on loopback.
class StandInHarness final : public SfuHarness {
public:
    StandInHarness();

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

    // The reference points into the harness and must not outlive it.
    [[nodiscard]] standin::StandIn& standIn() { return m_standIn; }

private:
    // Held by value, so the server exists from construction until the harness is destroyed.
    standin::StandIn m_standIn;
};

}  // namespace kv::test
