#pragma once

#include "room/sfu/RoomFactory.h"

namespace kv::room::sfu {

namespace media {
class SystemMediaDevices;
}

// Rooms over the signal connection; with a device service, each follows its chosen devices.
class NetRoomFactory final : public RoomFactory {
public:
    explicit NetRoomFactory(media::SystemMediaDevices* devices = nullptr) : m_devices(devices) {}
    [[nodiscard]] std::unique_ptr<Room> createRoom(const RoomOptions& options = {}) override;

private:
    media::SystemMediaDevices* m_devices;
};

}  // namespace kv::room::sfu
