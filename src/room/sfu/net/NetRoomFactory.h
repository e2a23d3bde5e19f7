#pragma once

#include "room/sfu/RoomFactory.h"

namespace kv::room::sfu {

namespace media {
class SystemMediaDevices;
}

// Rooms over the signal connection; with a device service, each follows its chosen devices.
// With test media every room sends a test picture and a test tone instead (machines without a
// camera or microphone); the sound still plays on the system's output.
class NetRoomFactory final : public RoomFactory {
public:
    explicit NetRoomFactory(media::SystemMediaDevices* devices = nullptr, bool testMedia = false)
        : m_devices(devices), m_testMedia(testMedia)
    {
    }
    [[nodiscard]] std::unique_ptr<Room> createRoom(const RoomOptions& options = {}) override;

private:
    media::SystemMediaDevices* m_devices;
    bool m_testMedia;
};

}  // namespace kv::room::sfu
