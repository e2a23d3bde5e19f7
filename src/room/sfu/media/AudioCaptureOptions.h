#pragma once

namespace kv::room::sfu::media {

// The microphone's processing switches, carried out by GStreamer's webrtcdsp.
struct AudioCaptureOptions {
    bool echoCancellation = true;
    bool noiseSuppression = true;
    bool autoGainControl = true;
    bool highPassFilter = true;
    bool extendedFilter = true;  // the echo canceller's longer filter
    bool delayAgnostic = true;   // the echo canceller finds the playout delay itself
    bool voiceDetection = false; // only marks voice in the stream; left off

    // The one set the room uses for the microphone.
    [[nodiscard]] static AudioCaptureOptions fixed() { return {}; }

    bool operator==(const AudioCaptureOptions&) const = default;
};

}  // namespace kv::room::sfu::media
