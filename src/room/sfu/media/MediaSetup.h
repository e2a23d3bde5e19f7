#pragma once

#include "room/sfu/media/CaptureSource.h"
#include "room/sfu/media/PlayoutSink.h"

namespace kv::room::sfu::media {

// Where a room's media comes from and goes to: the system's devices by default, test sources
// and a silent output on machines without them.
struct MediaSetup {
    CaptureSource microphone = CaptureSource::systemDefault();
    CaptureSource camera = CaptureSource::systemDefault();
    PlayoutSink playout = PlayoutSink::systemDefault();
    // webrtcbin's jitter buffer.
    int latencyMs = 40;
};

}  // namespace kv::room::sfu::media
