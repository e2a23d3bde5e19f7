#pragma once

#include <gst/gst.h>

#include <memory>

namespace kv::room::sfu::media {

// Where remote voices play: the system's default output, a listed device, or nowhere (a sink that
// keeps time but plays nothing, for machines without sound).
struct PlayoutSink {
    enum class Kind { SystemDefault, Device, Silent };
    Kind kind = Kind::SystemDefault;
    std::shared_ptr<GstDevice> device;

    [[nodiscard]] static PlayoutSink systemDefault() { return {}; }
    [[nodiscard]] static PlayoutSink silent()
    {
        PlayoutSink s;
        s.kind = Kind::Silent;
        return s;
    }
    [[nodiscard]] static PlayoutSink fromDevice(GstDevice* device)
    {
        PlayoutSink s;
        s.kind = Kind::Device;
        s.device.reset(GST_DEVICE(gst_object_ref(device)), [](GstDevice* d) { gst_object_unref(d); });
        return s;
    }
};

}  // namespace kv::room::sfu::media
