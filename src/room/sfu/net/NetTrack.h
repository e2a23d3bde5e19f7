#pragma once

#include "room/sfu/Track.h"

#include <QPointer>

namespace kv::room::sfu {

class NetRoom;

// A track of a room on the media server: a remote one (its volume is the playout's), or my
// camera (stop and restart on another device).
class NetTrack final : public Track {
    Q_OBJECT
public:
    NetTrack(QString sid, TrackKind kind, TrackSource source, bool remote, NetRoom& room, qint64 feed = 0);
    ~NetTrack() override;

    [[nodiscard]] qint64 feed() const { return m_feed; }

    QCoro::Task<> setVolume(double volume) override;
    [[nodiscard]] double volume() const override { return m_volume; }
    QCoro::Task<> stop() override;
    QCoro::Task<> restartCapture(CameraCaptureOptions options) override;

    // The capture options of my camera, from its creation or its last restart.
    CameraCaptureOptions captureOptions;

private:
    QPointer<NetRoom> m_room;
    qint64 m_feed;
    double m_volume = 1.0;
};

}  // namespace kv::room::sfu
