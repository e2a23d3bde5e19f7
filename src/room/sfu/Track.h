#pragma once

#include "room/sfu/SfuTypes.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

namespace kv::room::sfu {

// An audio or video track, local (captured here) or remote (received). The media
// operations fail with SfuError on an implementation without media.
class Track : public QObject {
    Q_OBJECT
public:
    Track(QString sid, TrackKind kind, TrackSource source, bool remote, QObject* parent = nullptr);
    ~Track() override;

    [[nodiscard]] const QString& sid() const { return m_sid; }
    [[nodiscard]] TrackKind kind() const { return m_kind; }
    [[nodiscard]] TrackSource source() const { return m_source; }
    [[nodiscard]] bool isRemote() const { return m_remote; }

    // Playback volume of a remote audio track, 0.0 to 1.0 and above for gain.
    virtual QCoro::Task<> setVolume(double volume);
    [[nodiscard]] virtual double volume() const { return 1.0; }

    // A local track: stop capturing, or capture again with other options (another camera).
    virtual QCoro::Task<> stop();
    virtual QCoro::Task<> restartCapture(CameraCaptureOptions options);

Q_SIGNALS:
    // A remote video track: each decoded frame, on the thread that made the room.
    void videoFrame(const QImage& frame);

private:
    QString m_sid;
    TrackKind m_kind;
    TrackSource m_source;
    bool m_remote;
};

}  // namespace kv::room::sfu
