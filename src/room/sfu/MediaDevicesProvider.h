#pragma once

#include "core/async/Scope.h"
#include "room/sfu/MediaDevices.h"

namespace kv::room::sfu {

// The process's one device service: this machine's devices (GStreamer's monitor); its
// devicesChanged is the device-change stream, and the rooms the default factory makes follow
// its choice of input and output.
extern const core::Provider<MediaDevices> mediaDevicesProvider;

}  // namespace kv::room::sfu
