#pragma once

namespace kv::room::sfu {
struct MediaDevice;
}

namespace kv::room {

// Whether an output device looks like a headset (headphones, Bluetooth, USB, SCO), from
// its label and id; a speaker, earpiece or receiver never does.
[[nodiscard]] bool isHeadsetLikeOutput(const sfu::MediaDevice& device);

}  // namespace kv::room
