#pragma once

#include "room/sfu/media/DeviceSource.h"

#include <gst/gst.h>

#include <memory>

namespace kv::room::sfu::media {

class QtRelay;

// Devices from a GstDeviceMonitor (microphones, outputs, cameras); its added, removed and changed
// messages become changed() on the Qt thread.
class GstDeviceSource final : public DeviceSource {
    Q_OBJECT
public:
    explicit GstDeviceSource(QObject* parent = nullptr);
    ~GstDeviceSource() override;

    [[nodiscard]] QList<MediaDevice> devices() const override;
    // The GStreamer device behind an id (a new reference), or null when it is gone.
    [[nodiscard]] GstDevice* device(const QString& deviceId) const;

private:
    static GstBusSyncReply onBusMessage(GstBus* bus, GstMessage* message, void* ref);
    std::shared_ptr<QtRelay> m_relay;
    GstDeviceMonitor* m_monitor = nullptr;
};

}  // namespace kv::room::sfu::media
