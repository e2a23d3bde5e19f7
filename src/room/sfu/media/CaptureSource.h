#pragma once

#include <QString>

#include <gst/gst.h>

#include <memory>

namespace kv::room::sfu::media {

// Where a microphone or camera takes its media from: the system's default, a listed device, or a
// live test source (a sine tone, a moving test picture) for machines without devices.
struct CaptureSource {
    enum class Kind { SystemDefault, Device, Test };
    Kind kind = Kind::SystemDefault;
    std::shared_ptr<GstDevice> device;
    // Our id of the device ("" for the system's default): the key of its microphone level.
    QString deviceId;
    double testFrequency = 440.0;
    double testVolume = 0.8;

    [[nodiscard]] static CaptureSource systemDefault() { return {}; }
    [[nodiscard]] static CaptureSource test(double frequency = 440.0)
    {
        CaptureSource s;
        s.kind = Kind::Test;
        s.testFrequency = frequency;
        return s;
    }
    [[nodiscard]] static CaptureSource fromDevice(GstDevice* device)
    {
        CaptureSource s;
        s.kind = Kind::Device;
        s.device.reset(GST_DEVICE(gst_object_ref(device)), [](GstDevice* d) { gst_object_unref(d); });
        return s;
    }
};

}  // namespace kv::room::sfu::media
