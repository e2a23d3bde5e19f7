#pragma once

#include "room/sfu/Track.h"

namespace kv::room::sfu {

// A track with no media behind it: it remembers its volume and capture options.
class MemoryTrack final : public Track {
    Q_OBJECT
public:
    using Track::Track;
    ~MemoryTrack() override;

    QCoro::Task<> setVolume(double volume) override;
    [[nodiscard]] double volume() const override { return m_volume; }
    QCoro::Task<> stop() override;
    QCoro::Task<> restartCapture(CameraCaptureOptions options) override;

    [[nodiscard]] bool isStopped() const { return m_stopped; }
    [[nodiscard]] const CameraCaptureOptions& captureOptions() const { return m_capture; }
    void setCaptureOptions(const CameraCaptureOptions& options) { m_capture = options; }

private:
    double m_volume = 1.0;
    bool m_stopped = false;
    CameraCaptureOptions m_capture;
};

}  // namespace kv::room::sfu
