#pragma once

#include "room/sfu/media/DeviceSource.h"
#include "room/sfu/media/MediaDevice.h"

#include <QObject>

#include <memory>

namespace kv::room::sfu::media {

// The device lists by kind and the device-change stream.
class MediaDevices final : public QObject {
    Q_OBJECT
public:
    // Without a source, GStreamer's device monitor.
    explicit MediaDevices(std::unique_ptr<DeviceSource> source = {}, QObject* parent = nullptr);
    ~MediaDevices() override;

    [[nodiscard]] QList<MediaDevice> all() const;
    // kind: "audioinput", "audiooutput" or "videoinput".
    [[nodiscard]] QList<MediaDevice> byKind(const QString& kind) const;
    [[nodiscard]] DeviceSource& source() { return *m_source; }

Q_SIGNALS:
    void devicesChanged();

private:
    std::unique_ptr<DeviceSource> m_source;
};

}  // namespace kv::room::sfu::media
