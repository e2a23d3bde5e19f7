/*
 * Binds the abstract device service to its system implementation, so users of the provider need
 * not name the concrete class.
 */
#include "room/sfu/MediaDevicesProvider.h"

#include "room/sfu/media/SystemMediaDevices.h"

namespace kv::room::sfu {

const core::Provider<MediaDevices> mediaDevicesProvider{
    "mediaDevices", [](core::Scope&) -> std::unique_ptr<MediaDevices> {
        return std::make_unique<media::SystemMediaDevices>();
    }};

}  // namespace kv::room::sfu
