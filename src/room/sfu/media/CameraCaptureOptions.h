#pragma once

namespace kv::room::sfu::media {

// The camera's capture and publish limits; the encoder runs at the lower of the two bit rates.
struct CameraCaptureOptions {
    int width = 640;
    int height = 360;
    int frameRate = 20;
    int captureBitrate = 450000;
    int publishBitrate = 400000;
    int maxFrameRate = 20;

    [[nodiscard]] int encoderBitrate() const { return captureBitrate < publishBitrate ? captureBitrate : publishBitrate; }
    bool operator==(const CameraCaptureOptions&) const = default;
};

}  // namespace kv::room::sfu::media
