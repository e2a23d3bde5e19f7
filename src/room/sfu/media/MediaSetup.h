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
    // webrtcbin's jitter buffer: 30 ms keeps mouth-to-ear under 80 ms on a good network.
    int latencyMs = 30;
};

}  // namespace kv::room::sfu::media
